#include "widgets/QtGreek.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtGreek() {
    auto* own = new QTranslator(QCoreApplication::instance());
    const bool loaded = own->load(QStringLiteral(":/translations/qt_el.qm"));
    if (loaded) QCoreApplication::installTranslator(own);
    // Installed later, so it is asked first where it has a text.
    auto* system = new QTranslator(QCoreApplication::instance());
    if (system->load(QStringLiteral("qtbase_el"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(system);
    return loaded;
}
