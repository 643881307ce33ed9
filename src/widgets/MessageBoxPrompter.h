#pragma once

#include "common/Prompter.h"

class QWidget;

// Real modal message boxes, with Greek buttons.
class MessageBoxPrompter final : public Prompter {
public:
    explicit MessageBoxPrompter(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }
    void Message(const QString& text, const QString& title, Icon icon) override;
    bool Ask(const QString& text, const QString& title, Answer preselected = Answer::Yes) override;

private:
    QWidget* m_parent;
};
