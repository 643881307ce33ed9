#pragma once

#include <QColor>
#include <QWidget>

class QLabel;
class QToolButton;

// The frame every window opened from the main window shares: a fixed 12555 x 9960 twips client
// area, a caption but no close, minimise or maximise box, centred on the screen, Tahoma 9 pt.
// The window is left only through its buttons; the main window listens to returnRequested, closes
// this window and shows itself again. A close() before the window has asked to be left is turned
// into returnRequested; to drop a window regardless, delete it.
class SecondaryWindow : public QWidget {
    Q_OBJECT
public:
    // The main window closes the window through close(); the window deletes itself then.
    SecondaryWindow(const QString& formName, const QString& caption, const QColor& background,
                    QWidget* parent = nullptr);

    // A big picture button with its icon above the caption, as on the main window's bottom row.
    static QToolButton* MakePictureButton(QWidget* parent, const QString& objectName,
                                          const QString& text, const QIcon& icon,
                                          const QRect& geometry);
    // Large display text in a face other than the one it was laid out for: shrinks the font
    // until the text fits the label, so it is never cut off.
    static void FitTextToWidth(QLabel* label);
    // The "Επιστροφή" button; its click, or Esc, asks the main window to take over.
    QToolButton* AddReturnButton(int leftTwips, int topTwips);

Q_SIGNALS:
    void returnRequested();

protected:
    // The window has asked to be left (by another signal than returnRequested): close() may end it.
    void MarkLeaving() { m_returning = true; }
    void showEvent(QShowEvent* event) override;
    // The window manager may still offer a way to close the window (a key or a menu of its
    // own); leaving that way would strand the hidden main window, so it asks to go back instead
    // and closes only once it has asked.
    void closeEvent(QCloseEvent* event) override;
    // Esc leaves the window exactly as the return button does, once no control used it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_returning = false;
    QToolButton* m_returnButton = nullptr;
};
