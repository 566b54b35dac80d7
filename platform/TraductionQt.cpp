/*
 * Forces the French locale and installs Qt's French catalogue, plus a small translator for the
 * file-type names it lacks. Also offers a proxy model that shows file modification dates in the
 * French short format.
 */
#include "TraductionQt.h"

#include <QCoreApplication>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace plat {
namespace {

// The few texts of the file dialogs that Qt's French catalogue lacks (the kind of a file).
class TextesManquants : public QTranslator {
public:
    using QTranslator::QTranslator;
    // Without a loaded file a QTranslator reports itself empty; this one holds its texts in code,
    // so it says it is not.
    bool isEmpty() const override { return false; }
    QString translate(const char* contexte, const char* source, const char*, int) const override {
        // Only the file icon provider's contexts are answered; an empty result lets the other
        // translators or the source text be used.
        if (qstrcmp(contexte, "QAbstractFileIconProvider") != 0 && qstrcmp(contexte, "QFileIconProvider") != 0)
            return {};
        static constexpr const char* textes[][2] = {
            {"Folder", "Dossier"}, {"File Folder", "Dossier"}, {"File", "Fichier"},
            {"%1 File", "Fichier %1"}, {"Drive", "Lecteur"}, {"Shortcut", "Raccourci"},
        };
        // Exact matches only: "%1 File" becomes "Fichier %1", with the placeholder kept for the
        // caller to fill.
        for (const auto& [anglais, francais] : textes)
            if (qstrcmp(source, anglais) == 0) return QString::fromUtf8(francais);
        return {};
    }
};

// The modification date column as a French reader writes it.
class VueFrancaise : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override {
        // Column 3 is the file system model's date column; other columns and roles pass through
        // unchanged.
        if (role == Qt::DisplayRole && index.column() == 3)
            if (const auto* fichiers = qobject_cast<const QFileSystemModel*>(sourceModel())) {
                const QDateTime quand = fichiers->lastModified(mapToSource(index));
                // An invalid date falls back to the source model's own text.
                if (quand.isValid()) return QLocale(QLocale::French, QLocale::France).toString(quand, QLocale::ShortFormat);
            }
        return QIdentityProxyModel::data(index, role);
    }
};

} // namespace

bool TraductionQt::installeFrancais(QCoreApplication& appli, QTranslator& traducteur) {
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Parented to the application, which deletes it. Qt asks the last installed translator first,
    // so installing this one before the catalogue makes it the fallback.
    appli.installTranslator(new TextesManquants(&appli));
    // When the catalogue is missing, the locale and the extra texts stay installed but false is
    // returned.
    if (!traducteur.load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    return appli.installTranslator(&traducteur);
}

QAbstractProxyModel* TraductionQt::vueFichiersFrancaise(QObject* parent) {
    return new VueFrancaise(parent);
}

} // namespace plat
