// genrtf: builds the sectioned text files the suite reads from their UTF-8 sources.
//   genrtf --base [--court] --sortie OUT.RTF SOURCES...   sectioned RTF base
//   genrtf --entier --sortie OUT.RTF SOURCE               one whole RTF document
//   genrtf --texte [--court] --sortie OUT.Txt SOURCES...  sectioned plain text
#include "Rendu.h"
#include "Sources.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

int usage() {
    std::cerr << "usage : genrtf (--base | --entier | --texte) [--court] --sortie FICHIER SOURCES...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string mode;
    std::string sortie;
    bool court = false;
    std::vector<std::string> noms;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--base" || a == "--entier" || a == "--texte") {
            if (!mode.empty()) return usage();
            mode = a;
        } else if (a == "--court") {
            court = true;
        } else if (a == "--sortie" && i + 1 < argc) {
            sortie = argv[++i];
        } else if (a.rfind("--", 0) == 0) {
            return usage();
        } else {
            noms.push_back(a);
        }
    }
    if (mode.empty() || sortie.empty() || noms.empty() || (mode == "--entier" && noms.size() != 1))
        return usage();

    std::vector<genrtf::FichierSource> fichiers;
    for (const auto& nom : noms) {
        std::ifstream in(nom, std::ios::binary);
        if (!in) {
            std::cerr << nom << ": lecture impossible\n";
            return 1;
        }
        std::ostringstream contenu;
        contenu << in.rdbuf();
        fichiers.push_back({nom, contenu.str()});
    }

    std::string octets;
    try {
        if (mode == "--entier") {
            const auto sections = genrtf::lireSources(fichiers, genrtf::Decoupage::DocumentEntier, court);
            octets = genrtf::documentRtf(sections.front());
        } else {
            const auto sections = genrtf::lireSources(fichiers, genrtf::Decoupage::Sections, court);
            octets = mode == "--base" ? genrtf::baseRtf(sections) : genrtf::baseTexte(sections);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << '\n';
        return 1;
    }

    // Written aside then renamed, so a failed run never leaves half a file for the build to trust.
    const std::string provisoire = sortie + ".tmp";
    std::error_code ec; // the program folder may not exist yet on a first build
    const auto dossier = std::filesystem::path(sortie).parent_path();
    if (!dossier.empty()) std::filesystem::create_directories(dossier, ec);
    {
        std::ofstream out(provisoire, std::ios::binary | std::ios::trunc);
        out.write(octets.data(), static_cast<std::streamsize>(octets.size()));
        if (!out) {
            std::cerr << provisoire << ": écriture impossible\n";
            return 1;
        }
    }
    if (std::rename(provisoire.c_str(), sortie.c_str()) != 0) {
        std::cerr << sortie << ": écriture impossible\n";
        std::remove(provisoire.c_str());
        return 1;
    }
    return 0;
}
