#pragma once

#include "Dialogues.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QPrinter;

namespace plat {

// The real dialogs: Qt message, input, file and printer dialogs, modal over the active window.
class DialoguesQt : public Dialogues {
public:
    // titreAppli: the title of a message box asked with an empty title.
    explicit DialoguesQt(std::string titreAppli, QWidget* parent = nullptr);
    ~DialoguesQt() override;

    void setParent(QWidget* parent) { m_parent = parent; }
    // The printer the printer dialog last set up (HighResolution); printing code draws on it.
    QPrinter& imprimanteCourante();

    int message(const std::string& texte, int style, const std::string& titre) override;
    bool saisie(const std::string& invite, const std::string& titre, const std::string& defaut,
                std::string& reponse) override;
    bool ouvrirFichier(const DemandeFichier& demande, std::string& chemin) override;
    bool enregistrerFichier(const DemandeFichier& demande, std::string& chemin) override;
    bool choisirDossier(const std::string& titre, const std::string& depart, std::string& dossier) override;
    bool imprimante(const DemandeImprimante& demande, bool& selectionSeule) override;
    bool ouvreDocument(const std::string& chemin) override;

    // "Libellé (*.num)|*.num|Tous (*.*)|*.*" to Qt's "Libellé (*.num);;Tous (*.*)".
    static QStringList filtresQt(const std::string& filtre);

    // File dialog flags understood here (the classic values).
    static constexpr int DemandeRemplacement = 0x2;
    static constexpr int FichierDoitExister = 0x1000;
    // Printer dialog flag: the "selection" choice is offered.
    static constexpr int ImprimeSelection = 0x1;

private:
    QWidget* parent() const;
    bool dialogueFichier(const DemandeFichier& demande, bool enregistrer, std::string& chemin);

    std::string m_titreAppli;
    QPointer<QWidget> m_parent;
    std::unique_ptr<QPrinter> m_imprimante;
};

} // namespace plat
