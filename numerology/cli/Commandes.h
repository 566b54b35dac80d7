#pragma once

#include "calc/AnneesDeVie.h"
#include "calc/FicheTheme.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QGuiApplication;

namespace num {

// Subcommands of the headless tool: argv[0] is the subcommand's name. Each returns the exit code.
int commandeNombres(int argc, char** argv);
int commandeNoms(int argc, char** argv);
int commandePage(int argc, char** argv);
int commandeSection(int argc, char** argv);
int commandeTexte(int argc, char** argv);
int commandeListe(int argc, char** argv);
int commandeRapport(int argc, char** argv);
int commandeVignette(int argc, char** argv);

// Exit codes of the tool; every command returns one of these.
enum CodeSortie : int {
    SortieReussite = 0,
    SortieEchec = 1,  // nothing to give (section not found), output not written
    SortieEntree = 2, // malformed command, missing, unreadable or invalid input file
};

// "--help", "-h" or "--aide" among a command's arguments: its usage goes to the standard output and the
// command ends with the code returned. Nothing when help was not asked for.
std::optional<int> Aide(int argc, char** argv, const char* usage);

// "0,1": the choice string of the engine; empty when malformed or spread over several groups.
std::string ChoixEtudes(std::string_view liste);
// The lower-case extension of an output path ("" without one).
std::string ExtensionSortie(const std::string& chemin);
// --annee and --mois: the reference date, checked as the numbers command checks it; says why on the error
// output when refused.
bool ValeurDate(std::string_view option, const char* texte, std::optional<int>& valeur);
// "-o -": the output goes to the standard output, for every command that writes one.
inline constexpr const char* SortieStandard = "-";

// Writes an output of the tool: the standard output for "-", else a file replaced whole or not at all
// (whatever stood at its name, FIFO or link included, is replaced, never opened). On failure, says so
// on the error output with the reason and returns false.
bool EcritSortie(const std::string& sortie, std::string_view contenu);

// The toolkit for drawing without a window (offscreen unless a platform is given), for the commands that
// draw pages or lay out documents; kept until the command returns.
std::unique_ptr<QGuiApplication> ApplicationSansEcran();

// Prints the usage of every command on the standard output.
int commandeAide();
int commandeVersion();

// The years of the life line from --de and --a: each one alone takes the other from the birth year or the
// default span. False, after saying why, when they make no span the page can show.
bool plageVie(const FicheTheme& theme, std::optional<int> de, std::optional<int> a, PlageVie& plage);

// Reads a chart file and checks it as the entry window would check the chart typed in. On a refusal,
// says why on the error output and returns false.
bool LitThemeValide(const std::string& chemin, FicheTheme& fiche);

} // namespace num
