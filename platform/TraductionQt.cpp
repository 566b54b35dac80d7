#include "TraductionQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {

bool TraductionQt::installeFrancais(QCoreApplication& appli, QTranslator& traducteur) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    if (!traducteur.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return appli.installTranslator(&traducteur);
}

} // namespace plat
