#pragma once

#include "Dialogues.h"

class QPrinter;

namespace plat {

// The print dialog over imprimante, made with the default printer so that it comes preselected. On a
// machine without any printer the dialog offers a PDF file, laid out on A4 whatever the locale says.
// False when the user cancelled (or chose a file without a name); selectionSeule, when given, tells
// whether only the selection is to be printed.
bool demandeImpression(Dialogues& dialogues, QPrinter& imprimante, DemandeImprimante demande = {},
                       bool* selectionSeule = nullptr);

} // namespace plat
