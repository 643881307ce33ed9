#pragma once

#include <QString>

// Modal messages to the player. The widgets show real message boxes; tests record what would
// have been shown and give the answers they want.
class Prompter {
public:
    enum class Icon { Information, Warning, Critical, Question };
    virtual ~Prompter() = default;
    virtual void Message(const QString& text, const QString& title, Icon icon) = 0;
    // A yes/no question; true for yes.
    virtual bool Ask(const QString& text, const QString& title) = 0;
};
