#pragma once

#include <QFileDevice>
#include <string>

namespace plat {

// The French text of a file error that a Qt device reports, for messages. A system error number
// (errno captured right after the failing call) is more precise and wins when given.
std::string TexteErreurFichier(QFileDevice::FileError erreur, int numero = 0);

} // namespace plat
