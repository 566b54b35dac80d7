#pragma once

#include "calc/Cp1252.h"
#include "files/CodecTheme.h"
#include "tests/support/TempHome.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace numtest {

// A chart as the entry window leaves it. Names are UTF-8.
inline num::FicheTheme theme(int16_t genre, const std::string& nom, const std::string& prenom, int16_t jour,
                             int16_t mois, int16_t annee) {
    num::FicheTheme f;
    f.Genre = genre;
    f.Noms[0] = num::utf8VersCp1252(nom);
    f.Noms[1] = num::utf8VersCp1252(prenom);
    f.JourNaiss = jour;
    f.MoisNaiss = mois;
    f.AnneeNaiss = annee;
    f.JourRef = 1;
    f.MoisRef = 1;
    f.AnneeRef = 2026;
    f.Enregistre = -1;
    return f;
}

inline void ecritTheme(const std::string& chemin, const num::FicheTheme& f) {
    std::ofstream(chemin, std::ios::binary) << num::EncodeTheme(f);
}

// A folder holding what a charts folder meets: three good charts (a person, a simplified entry, a
// company) and four files that are no chart (373 bytes, a FIFO, a folder named x.num, a record with an
// impossible date), beside a text file that is not listed at all.
inline std::string dossierThemes() {
    const std::string d = makeTempDir("themes");
    ecritTheme(d + "BerardH.num", theme(num::GenrePersonne, "Bérard-Lemoine", "Hélène", 23, 8, 1974));
    ecritTheme(d + "DurandM.num", theme(num::GenreSimplifie, "Durand", "Marc", 3, 3, 1985));
    ecritTheme(d + "Verrerie Aubel.num", theme(num::GenreSociete, "Verrerie Aubel", "", 14, 3, 1921));
    std::ofstream(d + "court.num", std::ios::binary)
        << num::EncodeTheme(theme(num::GenrePersonne, "Court", "Anne", 1, 1, 1990)).substr(0, 373);
    ::mkfifo((d + "tube.num").c_str(), 0600);
    std::filesystem::create_directory(d + "x.num");
    ecritTheme(d + "impossible.num", theme(num::GenrePersonne, "Lune", "Paul", 1, 13, 1980));
    std::ofstream(d + "notes.txt") << "pas un thème";
    return d;
}

} // namespace numtest
