#pragma once

#include "common/Prompter.h"

class QWidget;

// Real modal message boxes, over the given window (or the active one).
class MessageBoxPrompter final : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void Message(const QString& text, const QString& title, Icon icon) override;
    bool Ask(const QString& text, const QString& title) override;

private:
    QWidget* Parent() const;
    QWidget* m_parent;
};
