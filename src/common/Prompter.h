#pragma once

#include <QString>

// Modal messages to the player. The widgets show real message boxes; tests record what would
// have been shown and give the answers they want.
class Prompter {
public:
    enum class Icon { Information, Warning, Critical, Question };
    virtual ~Prompter() = default;
    virtual void Message(const QString& text, const QString& title, Icon icon) = 0;
    // The answer a question starts on, the one Enter gives: "Όχι" where "Ναι" loses something.
    enum class Answer { Yes, No };
    // A yes/no question; true for yes.
    virtual bool Ask(const QString& text, const QString& title,
                     Answer preselected = Answer::Yes) = 0;
};
