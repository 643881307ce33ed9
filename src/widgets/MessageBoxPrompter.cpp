#include "widgets/MessageBoxPrompter.h"

#include <QMessageBox>
#include <QPushButton>

void MessageBoxPrompter::Message(const QString& text, const QString& title, Icon icon) {
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
        case Icon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case Icon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
        case Icon::Critical:
            box.setIcon(QMessageBox::Critical);
            break;
        case Icon::Question:
            box.setIcon(QMessageBox::Question);
            break;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

bool MessageBoxPrompter::Ask(const QString& text, const QString& title, Answer preselected) {
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(text);
    box.setIcon(QMessageBox::Question);
    QPushButton* yes = box.addButton(QStringLiteral("Ναι"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Όχι"), QMessageBox::NoRole);
    box.setDefaultButton(preselected == Answer::No ? no : yes);
    box.exec();
    return box.clickedButton() == yes;
}
