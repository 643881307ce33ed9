#include "settings/MessageBoxPrompter.h"

#include <QApplication>
#include <QAbstractButton>
#include <QMessageBox>

QWidget* MessageBoxPrompter::Parent() const { return m_parent ? m_parent : QApplication::activeWindow(); }

void MessageBoxPrompter::Message(const QString& text, const QString& title, Icon icon) {
    QMessageBox::Icon boxIcon = QMessageBox::Information;
    switch (icon) {
        case Icon::Information: boxIcon = QMessageBox::Information; break;
        case Icon::Warning: boxIcon = QMessageBox::Warning; break;
        case Icon::Critical: boxIcon = QMessageBox::Critical; break;
        case Icon::Question: boxIcon = QMessageBox::Question; break;
    }
    QMessageBox box(boxIcon, title, text, QMessageBox::Ok, Parent());
    box.exec();
}

bool MessageBoxPrompter::Ask(const QString& text, const QString& title) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, Parent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("Ναι"));
    box.button(QMessageBox::No)->setText(QStringLiteral("Όχι"));
    box.setDefaultButton(QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}
