#pragma once

#include <QString>

class QPrinter;

namespace plat {
class Dialogues;
}

namespace num {

// Points the printer at the default printer, or, when the machine has none, at a PDF file the user
// chooses. Returns false when the user cancels the choice of the file.
bool ChoisitSortieImpression(QPrinter& imprimante, plat::Dialogues& dialogues);

// The same with the default printer's name given ("" for none).
bool ChoisitSortieImpression(QPrinter& imprimante, plat::Dialogues& dialogues,
                             const QString& imprimanteParDefaut);

} // namespace num
