/*
 * Implements the scripted dialogs for tests. Each repond/annule method queues one Reponse, and
 * each dialog override first records a Question, then takes the front answer through prochaine. So
 * answers must be queued in the exact order the code under test will ask. Refusals carry accepte
 * false; a message answer keeps its value in valeur, and a printer answer keeps its selection flag
 * there and a PDF path in texte.
 */
#include "DialoguesScriptes.h"

#include <QPrinter>

namespace plat {
namespace {
// Names each kind for the QuestionInattendue texts; the trailing "?" only covers a value outside
// the enum.
const char* nomGenre(DialoguesScriptes::Genre g) {
    switch (g) {
    case DialoguesScriptes::Genre::Message:
        return "message";
    case DialoguesScriptes::Genre::Saisie:
        return "saisie";
    case DialoguesScriptes::Genre::Ouvrir:
        return "ouverture de fichier";
    case DialoguesScriptes::Genre::Enregistrer:
        return "enregistrement de fichier";
    case DialoguesScriptes::Genre::Dossier:
        return "choix de dossier";
    case DialoguesScriptes::Genre::Imprimante:
        return "imprimante";
    }
    return "?";
}
} // namespace

void DialoguesScriptes::repondMessage(int reponse) {
    m_reponses.push_back({Genre::Message, true, reponse, {}});
}
void DialoguesScriptes::repondSaisie(const std::string& texte) {
    m_reponses.push_back({Genre::Saisie, true, 0, texte});
}
void DialoguesScriptes::annuleSaisie() {
    m_reponses.push_back({Genre::Saisie, false, 0, {}});
}
void DialoguesScriptes::repondOuvrir(const std::string& chemin) {
    m_reponses.push_back({Genre::Ouvrir, true, 0, chemin});
}
void DialoguesScriptes::annuleOuvrir() {
    m_reponses.push_back({Genre::Ouvrir, false, 0, {}});
}
void DialoguesScriptes::repondEnregistrer(const std::string& chemin) {
    m_reponses.push_back({Genre::Enregistrer, true, 0, chemin});
}
void DialoguesScriptes::annuleEnregistrer() {
    m_reponses.push_back({Genre::Enregistrer, false, 0, {}});
}
void DialoguesScriptes::repondDossier(const std::string& dossier) {
    m_reponses.push_back({Genre::Dossier, true, 0, dossier});
}
void DialoguesScriptes::annuleDossier() {
    m_reponses.push_back({Genre::Dossier, false, 0, {}});
}
void DialoguesScriptes::repondImprimante(bool selectionSeule, const std::string& fichierPdf) {
    // The selection flag is stored as 1 or 0 in valeur and read back by imprimante as valeur != 0.
    m_reponses.push_back({Genre::Imprimante, true, selectionSeule ? 1 : 0, fichierPdf});
}
void DialoguesScriptes::annuleImprimante() {
    m_reponses.push_back({Genre::Imprimante, false, 0, {}});
}

std::vector<std::string> DialoguesScriptes::messages() const {
    std::vector<std::string> r;
    for (const auto& q : m_questions) {
        if (q.genre == Genre::Message) r.push_back(q.texte);
    }
    return r;
}

// The front is only peeked at before the kind check, so a mismatched answer stays queued and is
// popped only on a match. Callers record their question first, so questions() includes the one
// that threw.
DialoguesScriptes::Reponse DialoguesScriptes::prochaine(Genre genre, const std::string& quoi) {
    if (m_reponses.empty()) {
        throw QuestionInattendue(std::string("question inattendue (") + nomGenre(genre) + ") : " + quoi);
    }
    Reponse r = m_reponses.front();
    if (r.genre != genre) {
        throw QuestionInattendue(std::string("question de type ") + nomGenre(genre) +
                                 " alors que la réponse prévue est de type " + nomGenre(r.genre) + " : " +
                                 quoi);
    }
    m_reponses.pop_front();
    return r;
}

// Returns the queued integer as is, whatever style asked for; repondMessage(7) makes this return
// 7.
int DialoguesScriptes::message(const std::string& texte, int style, const std::string& titre) {
    m_questions.push_back({Genre::Message, texte, style, titre, {}, {}, {}});
    return prochaine(Genre::Message, texte).valeur;
}

bool DialoguesScriptes::saisie(const std::string& invite, const std::string& titre, const std::string& defaut,
                               std::string& reponse) {
    m_questions.push_back({Genre::Saisie, invite, 0, titre, defaut, {}, {}});
    const Reponse r = prochaine(Genre::Saisie, invite);
    // A cancelled input clears reponse, while the file and folder dialogs below leave their output
    // untouched on refusal.
    reponse = r.accepte ? r.texte : std::string();
    return r.accepte;
}

bool DialoguesScriptes::ouvrirFichier(const DemandeFichier& demande, std::string& chemin) {
    m_questions.push_back({Genre::Ouvrir, demande.titre, 0, demande.titre, {}, demande, {}});
    const Reponse r = prochaine(Genre::Ouvrir, demande.titre);
    if (r.accepte) chemin = r.texte;
    return r.accepte;
}

bool DialoguesScriptes::enregistrerFichier(const DemandeFichier& demande, std::string& chemin) {
    m_questions.push_back({Genre::Enregistrer, demande.titre, 0, demande.titre, {}, demande, {}});
    const Reponse r = prochaine(Genre::Enregistrer, demande.titre);
    if (r.accepte) chemin = r.texte;
    return r.accepte;
}

bool DialoguesScriptes::choisirDossier(const std::string& titre, const std::string& depart,
                                       std::string& dossier) {
    m_questions.push_back({Genre::Dossier, titre, 0, titre, depart, {}, {}});
    const Reponse r = prochaine(Genre::Dossier, titre);
    if (r.accepte) dossier = r.texte;
    return r.accepte;
}

bool DialoguesScriptes::imprimante(const DemandeImprimante& demande, bool& selectionSeule) {
    // The printer request is recorded with every text field empty, and the fixed word "imprimante"
    // names it in error messages.
    m_questions.push_back({Genre::Imprimante, {}, 0, {}, {}, {}, demande});
    const Reponse r = prochaine(Genre::Imprimante, "imprimante");
    if (!r.accepte) return false;
    selectionSeule = r.valeur != 0;
    // With a PDF path queued and a printer in the request, the printer is switched to PDF output
    // on that file, which demandeImpression then treats as a named file choice.
    if (demande.imprimante && !r.texte.empty()) {
        demande.imprimante->setOutputFormat(QPrinter::PdfFormat);
        demande.imprimante->setOutputFileName(QString::fromStdString(r.texte));
    }
    return true;
}

bool DialoguesScriptes::ouvreDocument(const std::string& chemin) {
    // Every call is logged even when false is returned; the result only follows setOuvreDocuments.
    m_documents.push_back(chemin);
    return m_ouvreDocuments;
}

} // namespace plat
