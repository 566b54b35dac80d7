#pragma once

#include "platform/Dialogues.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// Starts the numerology application with the launcher's own arguments, never through a shell, and
// does not wait for it. The program file is looked for beside the launcher first, then on the PATH.
class Lanceur {
public:
    static constexpr const char* NomProgramme = "Num2";
    static constexpr const char* Titre = "Numérologie Luc Armand Rolavin";

    // chemins: the PATH to search after dossierLanceur.
    Lanceur(plat::Dialogues& dialogues, QString dossierLanceur, QString chemins);

    // Full path of the program file, or "" when there is none to run.
    QString trouverProgramme() const;

    // Starts the program with arguments as they are, byte for byte. On failure an error message box is
    // shown and the result is false.
    bool lancer(const std::vector<std::string>& arguments);
    bool lancer(const QStringList& arguments);

private:
    plat::Dialogues& m_dialogues;
    QString m_dossierLanceur;
    QString m_chemins;
};
