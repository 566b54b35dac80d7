#pragma once

class QAbstractProxyModel;
class QTranslator;
class QCoreApplication;
class QObject;

namespace plat {

// Qt's own French texts (standard buttons "&Oui", "&Non", "Annuler", the file dialogs...), whatever the
// user's language: the suite speaks French throughout.
// The translator must outlive the application's windows.
class TraductionQt {
public:
    static bool installeFrancais(QCoreApplication& appli, QTranslator& traducteur);
    // The file dialogs' view of the files: dates in French (the dialog would take the system's language).
    // Owned by parent.
    static QAbstractProxyModel* vueFichiersFrancaise(QObject* parent);
};

} // namespace plat
