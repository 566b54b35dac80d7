#pragma once

#include <QString>
#include <functional>

class QPainter;
class QPrinter;
class QTextDocument;

namespace num {

// Prints the whole document page by page on `imprimante`, inside margins measured in twips from the
// paper's edges. With a heading, each page carries it in "Times New Roman" 10 points in the top margin,
// and "Page " + number flush right on the same line when `numeroter` is true. An empty document prints
// one page. `annulation` is asked between pages; when it answers true the job is abandoned.
// `premierePage`, when given, draws on the first page before the text (device coordinates from the
// paper's corner). Returns false when the job was cancelled or the printer could not be used.
bool ImprimeRtf(const QTextDocument& document, QPrinter& imprimante, int margeGauche, double margeHaut,
                double margeDroite, double margeBas, const QString& titre, bool numeroter,
                const std::function<bool()>& annulation = {},
                const std::function<void(QPainter&)>& premierePage = {});

} // namespace num
