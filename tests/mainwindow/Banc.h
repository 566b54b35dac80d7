#pragma once

#include "files/EtatAppli.h"
#include "platform/DialoguesScriptes.h"
#include "platform/Registre.h"
#include "tests/support/TempHome.h"
#include "windows/Numero1.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

// Cancels every modal window that opens while it lives, as a user pressing Escape would, and keeps their
// names: commands that open the entry or year-range window never wait in a test.
class AnnuleModales {
public:
    AnnuleModales() {
        m_minuterie.setInterval(5);
        QObject::connect(&m_minuterie, &QTimer::timeout, [this] {
            auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!d || !d->isVisible()) return;
            noms.push_back(d->objectName().toStdString());
            d->reject();
        });
        m_minuterie.start();
    }
    std::vector<std::string> noms;

private:
    QTimer m_minuterie;
};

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
    }
    ~Banc() {
        if (fenetre) fenetre->hide();
    }
    bool actif(const char* nom) const { return fenetre->action(QString::fromLatin1(nom))->isEnabled(); }
    bool coche(const char* nom) const { return fenetre->action(QString::fromLatin1(nom))->isChecked(); }
};
