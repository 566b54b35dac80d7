#pragma once

class QTranslator;
class QCoreApplication;

namespace plat {

// Qt's own French texts (standard buttons "&Oui", "&Non", "Annuler", the file dialogs...).
// The translator must outlive the application's windows.
class TraductionQt {
public:
    static bool installeFrancais(QCoreApplication& appli, QTranslator& traducteur);
};

} // namespace plat
