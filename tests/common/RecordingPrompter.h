#pragma once

#include <QStringList>
#include <vector>

#include "common/Prompter.h"

// Records what the player would have been shown and answers questions as the test says.
struct RecordingPrompter final : Prompter {
    struct Shown {
        QString text;
        QString title;
        Icon icon;
    };
    void Message(const QString& text, const QString& title, Icon icon) override {
        messages.push_back({text, title, icon});
    }
    bool Ask(const QString& text, const QString&, Answer preselected = Answer::Yes) override {
        questions << text;
        preselections.push_back(preselected);
        return answer;
    }
    std::vector<Shown> messages;
    QStringList questions;
    std::vector<Answer> preselections;  // one per question
    bool answer = true;
};
