/*
 * Reads and writes the JSON list of units and answers lookups in it. ReadSiteFile is strict: the
 * first fault ends the read with a message that names the path, so a caller gets the whole checked
 * list or none. It stores codes in upper case, and ByCode compares exactly, so a code must have
 * that form to be found. WriteSiteFile puts the list back without checking it again. SafeFileName
 * stands apart and works on a bare name.
 */
#include "link_qt/site_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QStandardPaths>
#include <set>

namespace vantrel {

namespace {

constexpr qint64 MaxSiteFileBytes = 1 << 20;

// Lower-case digits fail, so ReadSiteFile raises the case first: 01a200ff is tested as 01A200FF.
bool IsManagementCode(const QString& code) {
    if (code.size() != 8) return false;
    for (const QChar c : code)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
              (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return false;
    return true;
}

std::string Fault(const QString& path, const std::string& why) {
    return path.toStdString() + ": " + why;
}

}  // namespace

// Compares exactly, case and spaces included. The pointer leads into units, so it holds until that
// vector changes or the SiteFile goes; null means no such name.
const SiteUnit* SiteFile::ByName(const std::string& name) const {
    for (const SiteUnit& unit : units)
        if (unit.name == name) return &unit;
    return nullptr;
}

const SiteUnit* SiteFile::ByCode(const std::string& code) const {
    for (const SiteUnit& unit : units)
        if (unit.managementCode == code) return &unit;
    return nullptr;
}

QString DefaultSitePath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
           QStringLiteral("/site.json");
}

SiteRead ReadSiteFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt,
                Fault(path, "cannot be read (" + file.errorString().toStdString() + ")")};
    // Checked before readAll, so a wrong path to a huge file does not fill the memory. A file of
    // exactly 1048576 bytes still passes.
    if (file.size() > MaxSiteFileBytes)
        return {std::nullopt, Fault(path, "too large for a site file")};
    QJsonParseError parse{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError)
        return {std::nullopt, Fault(path, "not JSON (" + parse.errorString().toStdString() +
                                              " at byte " + std::to_string(parse.offset) + ")")};
    // A missing key gives an undefined value, which is no array, so it ends here too.
    if (!doc.isObject() || !doc.object().value(QStringLiteral("units")).isArray())
        return {std::nullopt, Fault(path, "needs an object with a \"units\" array")};
    SiteFile site;
    std::set<QString> names;
    std::set<QString> codes;
    int index = 0;
    const QJsonArray entries = doc.object().value(QStringLiteral("units")).toArray();
    for (const auto& value : entries) {
        // Counted up before use, so the first entry is reported as unit 1.
        const std::string which = "unit " + std::to_string(++index);
        if (!value.isObject()) return {std::nullopt, Fault(path, which + " is not an object")};
        const QJsonObject o = value.toObject();
        for (const char* key : {"name", "port", "managementCode"}) {
            const QJsonValue field = o.value(QLatin1String(key));
            if (!field.isString() || field.toString().isEmpty())
                return {std::nullopt, Fault(path, which + " needs a \"" + key + "\" text")};
        }
        const QString name = o.value(QStringLiteral("name")).toString();
        // Raised before the duplicate test as well, so two codes that differ in case alone count
        // as the same.
        const QString code = o.value(QStringLiteral("managementCode")).toString().toUpper();
        if (!IsManagementCode(code))
            return {std::nullopt,
                    Fault(path, which + " (" + name.toStdString() + "): the management code " +
                                    code.toStdString() + " is not 8 hexadecimal digits")};
        if (!names.insert(name).second)
            return {std::nullopt,
                    Fault(path, "the name " + name.toStdString() + " is given twice")};
        if (!codes.insert(code).second)
            return {std::nullopt,
                    Fault(path, "the management code " + code.toStdString() + " is given twice")};
        // Other keys of the entry are not kept, so writing the list back drops them.
        site.units.push_back({name.toStdString(),
                              o.value(QStringLiteral("port")).toString().toStdString(),
                              code.toStdString()});
    }
    return {site, {}};
}

std::string WriteSiteFile(const QString& path, const SiteFile& site) {
    QJsonArray units;
    for (const SiteUnit& unit : site.units)
        units.append(QJsonObject{{"name", QString::fromStdString(unit.name)},
                                 {"port", QString::fromStdString(unit.port)},
                                 {"managementCode", QString::fromStdString(unit.managementCode)}});
    const QByteArray text =
        QJsonDocument(QJsonObject{{"units", units}}).toJson(QJsonDocument::Indented);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    // The order matters: QSaveFile fills a temporary file and commit puts it in the old one's
    // place, so a failed open or a short write stops before commit.
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || !file.commit())
        return Fault(path, "cannot be written (" + file.errorString().toStdString() + ")");
    return {};
}

std::string SafeFileName(const std::string& name) {
    std::string safe = name;
    for (char& c : safe) {
        // Plain char may be signed: without the cast the bytes of a UTF-8 letter such as é would
        // be negative, count as below 0x20 and become "_".
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|' || byte < 0x20 || byte == 0x7F)
            c = '_';
    }
    // Thus ".." becomes "_.", while an empty name stays empty.
    if (!safe.empty() && safe.front() == '.') safe.front() = '_';
    return safe;
}

}  // namespace vantrel
