#include "Processus.h"

#include <QProcess>
#include <QStringList>

namespace plat {

bool Processus::lance(const std::string& programme, const std::vector<std::string>& arguments) {
    if (programme.empty()) return false;
    QStringList args;
    for (const auto& a : arguments)
        args << QString::fromStdString(a);
    return QProcess::startDetached(QString::fromStdString(programme), args);
}

std::vector<std::string> Processus::decoupe(const std::string& ligne) {
    std::vector<std::string> r;
    for (const QString& m : QProcess::splitCommand(QString::fromStdString(ligne)))
        r.push_back(m.toStdString());
    return r;
}

bool Processus::lanceLigne(const std::string& ligne) {
    auto mots = decoupe(ligne);
    if (mots.empty()) return false;
    const std::string programme = mots.front();
    mots.erase(mots.begin());
    return lance(programme, mots);
}

} // namespace plat
