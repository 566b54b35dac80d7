#pragma once

namespace num {

class Page;

// The page procedures named like the calculations they draw live apart from them.
namespace NumeroCal {

// The month page of the current chart for its reference month and year: the personal month and the
// month's essence, then the personal day and the day's essence of every day of the month. Without a chart
// it only shows the message and leaves the surface, the study and the positions as they were.
void EtudeMois(Page& page);

} // namespace NumeroCal
} // namespace num
