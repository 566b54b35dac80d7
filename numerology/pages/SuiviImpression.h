#pragma once

#include <string>

namespace num {

// What the window side shows while a page goes to the printer: the printing notice, and the cancel
// window whose click throws the document away.
class SuiviImpression {
public:
    virtual ~SuiviImpression() = default;

    // The notice appears with this caption.
    virtual void debut(const std::string& legende) = 0;
    // Called between the steps of a printed page: lets a click on the cancel window through and says
    // whether the print was cancelled.
    virtual bool annule() = 0;
    // The document was sent or thrown away: the notice goes.
    virtual void fin() = 0;
};

} // namespace num
