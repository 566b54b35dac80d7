#pragma once

#include "files/EtatAppli.h"
#include "platform/DialoguesScriptes.h"
#include "platform/Registre.h"
#include "tests/support/TempHome.h"
#include "windows/Numero1.h"

#include <memory>

// A main window over a temporary program folder and registry store, with scripted dialogs.
struct Banc {
    num::EtatAppli etat;
    plat::DialoguesScriptes dialogues;
    std::string dossier = numtest::makeTempDir("appli");
    plat::Registre registre{dossier + "registre.ini"};
    std::unique_ptr<num::Numero1> fenetre;

    Banc() {
        etat.DossierAppli = dossier;
        fenetre = std::make_unique<num::Numero1>(etat, dialogues, registre);
        fenetre->setMiseAJourBureau(false);
    }
    ~Banc() {
        if (fenetre) fenetre->hide();
    }
    bool actif(const char* nom) const { return fenetre->action(QString::fromLatin1(nom))->isEnabled(); }
    bool coche(const char* nom) const { return fenetre->action(QString::fromLatin1(nom))->isChecked(); }
};
