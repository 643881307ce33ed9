#pragma once

#include <QFrame>

class QToolButton;

// Frame3: the full-window menu that reaches every feature outside the main window.
class MenuPanel : public QFrame {
    Q_OBJECT
public:
    enum class Entry { Download, Results, Statistics, Print, Settings, Demo, Help, Check, Systems };
    explicit MenuPanel(QWidget* parent);
    QToolButton* Button(Entry entry) const;
    // Moves the panel over the whole window and shows it.
    void Open();

Q_SIGNALS:
    void chosen(MenuPanel::Entry entry);
};

// Frame7: the help panel, opened above the menu.
class HelpPanel : public QFrame {
    Q_OBJECT
public:
    explicit HelpPanel(QWidget* parent);
    void Open();
};
