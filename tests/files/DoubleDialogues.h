#pragma once

#include "platform/Dialogues.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace numtest {

// Answers every question from a script and records what was asked, so that no test ever waits on a
// modal window. A question the script did not foresee fails the test and is answered with a cancel.
class DoubleDialogues : public plat::Dialogues {
public:
    struct Question {
        std::string genre; // "message", "saisie", "ouvrir", "enregistrer", "dossier", "imprimante"
        std::string texte;
        int style = 0;
        std::string titre;
        plat::DemandeFichier demande;
    };
    struct Reponse {
        int code = plat::RepAnnuler; // message answer; for the other kinds RepOk means accepted
        std::string chemin;          // file, folder or typed text
    };

    std::vector<Question> questions;
    std::deque<Reponse> script;
    // Runs when a question arrives, before it is answered (to look at a window while it is "open").
    std::function<void(const Question&)> pendant;

    void repond(int code) { script.push_back({code, {}}); }
    void choisit(const std::string& chemin) { script.push_back({plat::RepOk, chemin}); }
    void annule() { script.push_back({plat::RepAnnuler, {}}); }

    std::vector<std::string> messages() const {
        std::vector<std::string> m;
        for (const auto& q : questions)
            if (q.genre == "message") m.push_back(q.texte);
        return m;
    }

    int message(const std::string& texte, int style, const std::string& titre) override {
        return suivante({"message", texte, style, titre, {}}).code;
    }
    bool saisie(const std::string& invite, const std::string& titre, const std::string&,
                std::string& reponse) override {
        const Reponse r = suivante({"saisie", invite, 0, titre, {}});
        if (r.code != plat::RepOk) return false;
        reponse = r.chemin;
        return true;
    }
    bool ouvrirFichier(const plat::DemandeFichier& d, std::string& chemin) override {
        return fichier("ouvrir", d, chemin);
    }
    bool enregistrerFichier(const plat::DemandeFichier& d, std::string& chemin) override {
        return fichier("enregistrer", d, chemin);
    }
    bool choisirDossier(const std::string& titre, const std::string& depart, std::string& dossier) override {
        const Reponse r = suivante({"dossier", depart, 0, titre, {}});
        if (r.code != plat::RepOk) return false;
        dossier = r.chemin;
        return true;
    }
    bool imprimante(const plat::DemandeImprimante&, bool& selectionSeule) override {
        selectionSeule = false;
        return suivante({"imprimante", {}, 0, {}, {}}).code == plat::RepOk;
    }

private:
    bool fichier(const char* genre, const plat::DemandeFichier& d, std::string& chemin) {
        const Reponse r = suivante({genre, d.titre, d.drapeaux, d.titre, d});
        if (r.code != plat::RepOk) return false;
        chemin = r.chemin;
        return true;
    }
    Reponse suivante(Question q) {
        questions.push_back(q);
        if (pendant) pendant(questions.back());
        if (script.empty()) {
            ADD_FAILURE() << "unexpected " << q.genre << ": " << q.texte;
            return {};
        }
        Reponse r = script.front();
        script.pop_front();
        return r;
    }
};

} // namespace numtest
