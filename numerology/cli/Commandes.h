#pragma once

namespace num {

// Subcommands of the headless tool: argv[0] is the subcommand's name. Each returns the exit code.
int commandeNombres(int argc, char** argv);
int commandePage(int argc, char** argv);
int commandeSection(int argc, char** argv);
int commandeTexte(int argc, char** argv);

} // namespace num
