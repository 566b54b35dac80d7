/*
 * Holds helpers shared by the tool's commands: help detection, the reference-date values, the
 * study choice string, the output extension and the windowless Qt application. Each command calls
 * Aide before reading its own arguments and uses the parsers while it reads them.
 */
#include "cli/Commandes.h"
#include "texts/Interpret.h"

#include <QGuiApplication>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

namespace num {

std::string ChoixEtudes(std::string_view liste) {
    // Ten slots, with '1' at the index of each chosen study. Only digits 0 to 5 are accepted.
    std::string choix(10, ' ');
    int groupe = -1;
    bool attendChiffre = true;
    for (char c : liste) {
        if (attendChiffre && c >= '0' && c <= '5') {
            const int k = c - '0';
            // All the chosen studies must belong to one Interpret group; mixing groups returns an
            // empty string.
            if (groupe >= 0 && Interpret::GroupeDe(k) != groupe) return {};
            groupe = Interpret::GroupeDe(k);
            choix[static_cast<std::size_t>(k)] = '1';
            attendChiffre = false;
        } else if (!attendChiffre && c == ',') {
            attendChiffre = true;
        } else {
            return {};
        }
    }
    // An empty list or a trailing comma leaves attendChiffre true and gives "". "0,1" gives "11"
    // followed by eight spaces. A repeated digit such as "0,0" is accepted.
    return attendChiffre ? std::string() : choix;
}

std::string ExtensionSortie(const std::string& chemin) {
    const auto point = chemin.find_last_of('.');
    const auto barre = chemin.find_last_of('/');
    // A dot before the last slash belongs to a folder, so "a.d/fichier" has no extension.
    // "Sortie.PDF" gives "pdf".
    if (point == std::string::npos || (barre != std::string::npos && point < barre)) return {};
    std::string e = chemin.substr(point + 1);
    for (char& c : e)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return e;
}

bool ValeurDate(std::string_view option, const char* texte, std::optional<int>& valeur) {
    int v = 0;
    const std::string_view t = texte;
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // The whole text must be the number, so "12a" and "" are refused, and so is a value that
    // overflows int.
    const bool nombre = ec == std::errc() && p == t.data() + t.size();
    // Every option but --mois takes a year.
    const bool mois = option == "--mois";
    if (!mois ? (!nombre || v < 100 || v > 2800) : (!nombre || v < 1 || v > 12)) {
        std::fputs(!mois ? "Année incorrecte (de 100 à 2800)\n" : "Mois incorrect (de 1 à 12)\n", stderr);
        return false;
    }
    valeur = v;
    return true;
}

std::optional<int> Aide(int argc, char** argv, const char* usage) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help" || a == "-h" || a == "--aide")
            return EcritSortie(SortieStandard, usage) ? SortieReussite : SortieEchec;
    }
    return std::nullopt;
}

std::unique_ptr<QGuiApplication> ApplicationSansEcran() {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The application keeps a reference to its arguments.
    static int argc = 1;
    static char nom[] = "numerologie";
    static char* argv[] = {nom, nullptr};
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace num
