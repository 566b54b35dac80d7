#pragma once

#include <string>
#include <vector>

class QPrinter;

namespace plat {

// Message box styles and answers, with the classic numeric values so that style codes such as 49
// (OK/Cancel + exclamation) can be passed as they are.
enum Style : int {
    BtnOk = 0,
    BtnOkAnnuler = 1,
    BtnAbandonRecommencerIgnorer = 2,
    BtnOuiNonAnnuler = 3,
    BtnOuiNon = 4,
    BtnRecommencerAnnuler = 5,
    IconeCritique = 16,
    IconeQuestion = 32,
    IconeExclamation = 48,
    IconeInformation = 64,
    DefautBouton2 = 256,
    DefautBouton3 = 512,
};

enum Reponse : int {
    RepOk = 1,
    RepAnnuler = 2,
    RepAbandon = 3,
    RepRecommencer = 4,
    RepIgnorer = 5,
    RepOui = 6,
    RepNon = 7,
};

// A file dialog request. Filter uses the "Libellé (*.num)|*.num" form; paths use "/".
struct DemandeFichier {
    std::string titre;
    std::string filtre;
    int indexFiltre = 0;
    int drapeaux = 0;
    std::string dossier; // initial folder, with or without trailing "/"
    std::string fichier; // proposed file name
};

// Printer dialog request and answer.
struct DemandeImprimante {
    int drapeaux = 0;
    bool selectionPossible = false;
    // The printer the dialog sets up: printer, copies, pages, or a PDF file instead. Made with the default
    // printer, it comes preselected. Null: the dialog's own printer.
    QPrinter* imprimante = nullptr;
};

// All modal questions of the suite go through this interface, so that tests can answer them.
// Texts are UTF-8.
class Dialogues {
public:
    virtual ~Dialogues() = default;

    // Shows a message box; an empty title means the application title. Returns a Reponse.
    virtual int message(const std::string& texte, int style, const std::string& titre) = 0;

    // Input box. Returns false when cancelled (reponse is then left empty).
    virtual bool saisie(const std::string& invite, const std::string& titre, const std::string& defaut,
                        std::string& reponse) = 0;

    // File dialogs. Return false when cancelled; chemin receives the chosen full path.
    virtual bool ouvrirFichier(const DemandeFichier& demande, std::string& chemin) = 0;
    virtual bool enregistrerFichier(const DemandeFichier& demande, std::string& chemin) = 0;

    // Choose a folder (used for the backup medium). Returns false when cancelled.
    virtual bool choisirDossier(const std::string& titre, const std::string& depart,
                                std::string& dossier) = 0;

    // Printer dialog. Returns false when cancelled. selectionSeule is set when the user asked for the
    // selection only.
    virtual bool imprimante(const DemandeImprimante& demande, bool& selectionSeule) = 0;

    // Opens a document with the application the user's desktop chooses for its type. False when the
    // desktop has none (the caller then tries a program of its own).
    virtual bool ouvreDocument(const std::string& chemin) {
        (void)chemin;
        return false;
    }
};

} // namespace plat
