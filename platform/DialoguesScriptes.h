#pragma once

#include "Dialogues.h"

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

// A question the scripted dialogs had no answer for, or an answer of the wrong kind.
class QuestionInattendue : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Dialogs for tests: answers come from a queue filled beforehand, every question is recorded. A question
// without a matching answer throws QuestionInattendue at once, so a test fails instead of waiting.
class DialoguesScriptes : public Dialogues {
public:
    enum class Genre { Message, Saisie, Ouvrir, Enregistrer, Dossier, Imprimante };

    struct Question {
        Genre genre;
        std::string texte;  // message text or input prompt; dialog title for the others
        int style = 0;      // message style
        std::string titre;  // message and input box title
        std::string defaut; // input box default
        DemandeFichier demande;
        DemandeImprimante demandeImprimante;
    };

    // Answers, consumed in order.
    void repondMessage(int reponse);
    void repondSaisie(const std::string& texte);
    void annuleSaisie();
    void repondOuvrir(const std::string& chemin);
    void annuleOuvrir();
    void repondEnregistrer(const std::string& chemin);
    void annuleEnregistrer();
    void repondDossier(const std::string& dossier);
    void annuleDossier();
    // fichierPdf: the printer of the request is set to write that PDF file, as the dialog's "print to
    // file" would; empty leaves the printer as it came.
    void repondImprimante(bool selectionSeule = false, const std::string& fichierPdf = {});
    void annuleImprimante();

    // Whether the desktop has an application for the documents it is asked to open (none by default).
    void setOuvreDocuments(bool oui) { m_ouvreDocuments = oui; }
    // The documents asked to be opened with the desktop's application, in order.
    const std::vector<std::string>& documentsOuverts() const { return m_documents; }

    const std::vector<Question>& questions() const { return m_questions; }
    size_t reponsesRestantes() const { return m_reponses.size(); }
    // The text of every message box shown so far, in order.
    std::vector<std::string> messages() const;

    int message(const std::string& texte, int style, const std::string& titre) override;
    bool saisie(const std::string& invite, const std::string& titre, const std::string& defaut,
                std::string& reponse) override;
    bool ouvrirFichier(const DemandeFichier& demande, std::string& chemin) override;
    bool enregistrerFichier(const DemandeFichier& demande, std::string& chemin) override;
    bool choisirDossier(const std::string& titre, const std::string& depart, std::string& dossier) override;
    bool imprimante(const DemandeImprimante& demande, bool& selectionSeule) override;
    bool ouvreDocument(const std::string& chemin) override;

private:
    struct Reponse {
        Genre genre;
        bool accepte = true;
        int valeur = 0;
        std::string texte;
    };
    Reponse prochaine(Genre genre, const std::string& quoi);

    std::deque<Reponse> m_reponses;
    std::vector<Question> m_questions;
    std::vector<std::string> m_documents;
    bool m_ouvreDocuments = false;
};

} // namespace plat
