#pragma once

#include "platform/Dialogues.h"

#include <functional>
#include <string>
#include <utility>

namespace plat {

// Dialogs for programs without a window (the headless tool, benchmarks): messages are answered OK and
// handed to an optional sink; every question is declined, as a cancel would be.
class DialoguesSilencieux : public Dialogues {
public:
    explicit DialoguesSilencieux(std::function<void(const std::string&)> sortie = {})
        : m_sortie(std::move(sortie)) {}

    int message(const std::string& texte, int, const std::string&) override {
        if (m_sortie) m_sortie(texte);
        return RepOk;
    }
    bool saisie(const std::string&, const std::string&, const std::string&, std::string&) override {
        return false;
    }
    bool ouvrirFichier(const DemandeFichier&, std::string&) override { return false; }
    bool enregistrerFichier(const DemandeFichier&, std::string&) override { return false; }
    bool choisirDossier(const std::string&, const std::string&, std::string&) override { return false; }
    bool imprimante(const DemandeImprimante&, bool&) override { return false; }

private:
    std::function<void(const std::string&)> m_sortie;
};

} // namespace plat
