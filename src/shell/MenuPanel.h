#pragma once

#include <QFrame>
#include <QPointer>

class QToolButton;

// A panel laid over the whole main window. Opened, it takes the keyboard focus, so a key meant
// for it never reaches a control it covers; closed, it gives the focus back to where it was.
class OverlayPanel : public QFrame {
    Q_OBJECT
public:
    using QFrame::QFrame;
    // Moves the panel over the whole window and shows it.
    void Open();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    QPointer<QWidget> m_focusBefore;
};

// Frame3: the full-window menu that reaches every feature outside the main window.
class MenuPanel : public OverlayPanel {
    Q_OBJECT
public:
    enum class Entry { Download, Results, Statistics, Print, Settings, Demo, Help, Check, Systems };
    explicit MenuPanel(QWidget* parent);
    QToolButton* Button(Entry entry) const;

Q_SIGNALS:
    void chosen(MenuPanel::Entry entry);
};

// Frame7: the help panel, opened above the menu.
class HelpPanel : public OverlayPanel {
    Q_OBJECT
public:
    explicit HelpPanel(QWidget* parent);
};
