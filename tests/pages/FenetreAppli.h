#pragma once

#include "files/EtatAppli.h"
#include "platform/DialoguesScriptes.h"
#include "platform/Registre.h"
#include "tests/support/TempHome.h"
#include "windows/Numero1.h"
#include "windows/ZonePic.h"

#include <QApplication>
#include <algorithm>
#include <string>

namespace pagestest {

// The main window shown at 1024 x 700 over a chart of Jean Dupont, born 17 July 1975, with scripted
// dialogs and its own folders.
struct FenetreAppli {
    num::EtatAppli etat;
    plat::DialoguesScriptes dialogues;
    plat::Registre registre{numtest::makeTempDir("reg") + "registre"};
    num::Numero1 fenetre{etat, dialogues, registre};

    FenetreAppli() {
        etat.DossierAppli = numtest::makeTempDir("appli");
        fenetre.resize(1024, 700);
        fenetre.show();
        QApplication::processEvents();
        auto& f = etat.ThemeCourant;
        f.Noms[0] = "Dupont";
        f.Noms[1] = "Jean";
        f.JourNaiss = 17;
        f.MoisNaiss = 7;
        f.AnneeNaiss = 1975;
    }

    // The tool tip the mouse gets just inside the place of number id, or "non placé".
    std::string bulle(int id) {
        const auto& p = fenetre.reperes();
        if (p.RepereX[size_t(id)] == 0) return "non placé";
        fenetre.Pic_MouseMove(float(p.RepereX[size_t(id)]) + 30, float(p.RepereY[size_t(id)]) - 30);
        return fenetre.infoBulles().bulle();
    }

    // Pixels of the visible picture that are not white, one in four.
    int pixelsDessines() {
        const QImage& image = fenetre.Pic()->image();
        int n = 0;
        for (int y = 0; y < std::min(image.height(), fenetre.Pic()->height()); y += 2)
            for (int x = 0; x < std::min(image.width(), fenetre.Pic()->width()); x += 2)
                if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
        return n;
    }
};

} // namespace pagestest
