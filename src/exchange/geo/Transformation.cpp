#include "exchange/geo/Transformation.h"
#include "common/files/PathHelpers.h"

#include <cmath>
#include <cstdint>
#include <filesystem>

#include "common/IniSettings.h"
#include "common/ProjectSettings.h"
#include "common/SuiteSettings.h"
#include "common/geometry/GeometryConstants.h"
#include "exchange/geo/FileParser.h"
#include "exchange/geo/OsTrans.h"
#include "platform/profile/Profile.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/TextFile.h"
#include "platform/ui/UiService.h"

namespace fluvanta::exchange {

namespace {

double Degrees(double radians) { return radians * 180 / PI; }

// Whether the project's settings file ends part way through a parameter line
// (SettingsTextEndsCutShort); the user is told that it is set aside for the
// suite's settings and left as it is.
bool endsCutShort(const std::string& file) {
    std::string text;
    try {
        if (!ReadFileBytes(file, text)) return false;
    } catch (const RuntimeError&) {
        return false;  // read just now by the parser: it told of any failure
    }
    if (!SettingsTextEndsCutShort(text)) return false;
    ui().msgBox("The transformation settings file " + file +
                    " ends part way through a line, as a file cut short does, so it has not been used: the "
                    "suite's transformation settings are used instead. The file has not been changed.",
                vbOKOnly + vbExclamation, "Transformation Settings");
    return true;
}

// The bits of the 16 projection and shift parameters (kSettingsKeys 0 to 15).
constexpr std::uint32_t kAllParameters = (1u << 16) - 1;

// kyr.ini keys in the order the suite section is written.
constexpr int kGlobalWriteOrder[16] = {0, 1, 2, 3, 5, 6, 4, 7, 8, 13, 14, 15, 12, 9, 10, 11};

}  // namespace

std::string TransformationSettingsFile() {
    std::string folder = gProjectFolder;
    if (folder.empty() || (folder.back() != '\\' && folder.back() != '/')) folder += '\\';
    return ResolvePath(folder + kTransformationFileName);
}

tranformationSettings* Transformation::recordInUse() {
    if (!list_ || CurrentTransformation < 1 || static_cast<std::size_t>(CurrentTransformation) > list_->size())
        return nullptr;
    return (*list_)[CurrentTransformation - 1].get();
}

std::int32_t Transformation::ENLFromLatLongAlt(const double& lat, const double& lng, const double& alt, double& est,
                                               double& nrth, double& Lev) {
    tranformationSettings* r = recordInUse();
    if (!r) return 0;
    const double phi = Degrees(lat);
    const double lam = Degrees(lng);
    const double X = XFromLatLongHeight(phi, lam, alt, r->WGS84_A, r->WGS84_B);
    const double Y = YFromLatLongHeight(phi, lam, alt, r->WGS84_A, r->WGS84_B);
    const double Z = ZFromLatHeight(phi, alt, r->WGS84_A, r->WGS84_B);
    const double X1 = HelmertXFromXYZ(X, Y, Z, r->p_translation_parallel_to_X, r->p_rotation_about_Y,
                                      r->p_rotation_about_Z, r->p_scale_change);
    const double Y1 = HelmertYFromXYZ(X, Y, Z, r->p_translation_parallel_to_Y, r->p_rotation_about_X,
                                      r->p_rotation_about_Z, r->p_scale_change);
    const double Z1 = HelmertZFromXYZ(X, Y, Z, r->p_translation_parallel_to_Z, r->p_rotation_about_X,
                                      r->p_rotation_about_Y, r->p_scale_change);
    const double phi1 = LatFromXYZ(X1, Y1, Z1, r->P_A, r->P_B);
    const double lam1 = LongFromXY(X1, Y1);
    if (r->siteScale == 0) r->siteScale = 1;
    const double phi0 = Degrees(r->PHIO), lam0 = Degrees(r->LAMO);
    const double E = EastFromLatLong(phi1, lam1, r->P_A, r->P_B, r->P_EO, r->P_FO, phi0, lam0);
    const double N = NorthFromLatLong(phi1, lam1, r->P_A, r->P_B, r->P_NO, r->P_FO, phi0, lam0);
    // The exact inverse of the grid-to-WGS84 direction (national = site *
    // scale + shift): take the shift off first, then undo the scale, so that
    // a position converted there and back does not drift.
    double e = (E - r->siteShiftE) / r->siteScale;
    double n = (N - r->siteShiftN) / r->siteScale;
    double h = HeightFromXYZ(X1, Y1, Z1, r->P_A, r->P_B);
    // The grid side is in the project's unit both ways.
    if (gNonMetricDistances) {
        e *= kFeetPerMetre;
        n *= kFeetPerMetre;
        h *= kFeetPerMetre;
    }
    est = e;
    nrth = n;
    Lev = h;
    return 0;
}

std::int32_t Transformation::LatLongAltFromENL(double est, double nrth, double Lev, double& lat, double& lng,
                                               double& alt) {
    tranformationSettings* r = recordInUse();
    if (!r) return 0;
    if (gNonMetricDistances) {
        est /= kFeetPerMetre;
        nrth /= kFeetPerMetre;
        Lev /= kFeetPerMetre;
    }
    // A site scale of 0 (a settings file without one) means no scaling; used
    // as it stands it would send every position to the shift point.
    const double scale = r->siteScale == 0 ? 1.0 : r->siteScale;
    const double E = est * scale + r->siteShiftE;
    const double N = nrth * scale + r->siteShiftN;
    const double phi0 = Degrees(r->PHIO), lam0 = Degrees(r->LAMO);
    const double phi = LatFromEN(E, N, r->P_A, r->P_B, r->P_EO, r->P_NO, r->P_FO, phi0);
    const double lam = LongFromEN(E, N, r->P_A, r->P_B, r->P_EO, r->P_NO, r->P_FO, phi0, lam0);
    const double X = XFromLatLongHeight(phi, lam, Lev, r->P_A, r->P_B);
    const double Y = YFromLatLongHeight(phi, lam, Lev, r->P_A, r->P_B);
    const double Z = ZFromLatHeight(phi, Lev, r->P_A, r->P_B);
    // Back to WGS84 by the exact inverse of the shift ENLFromLatLongAlt
    // makes: shifting with the seven parameters negated is only near it
    // (millimetres off), and a position converted there and back drifts.
    double X2 = 0, Y2 = 0, Z2 = 0;
    HelmertInverse(X, Y, Z, r->p_translation_parallel_to_X, r->p_translation_parallel_to_Y,
                   r->p_translation_parallel_to_Z, r->p_rotation_about_X, r->p_rotation_about_Y,
                   r->p_rotation_about_Z, r->p_scale_change, X2, Y2, Z2);
    lat = LatFromXYZ(X2, Y2, Z2, r->WGS84_A, r->WGS84_B);
    lng = LongFromXY(X2, Y2);
    alt = HeightFromXYZ(X2, Y2, Z2, r->WGS84_A, r->WGS84_B);
    return 0;
}

double Transformation::GetLSF(double est, double nrth) {
    const int index = CurrentTransformation == 0 ? 1 : CurrentTransformation;
    if (!list_ || index < 1 || static_cast<std::size_t>(index) > list_->size()) return 0;
    const tranformationSettings& r = *(*list_)[index - 1];
    return LSFFromEN(est, nrth, r.P_A, r.P_B, r.P_EO, r.P_NO, r.P_FO, Degrees(r.PHIO));
}

bool Transformation::Init(bool globalSettings) {
    if (!loaded_) {
        ReadFile(globalSettings);
        CurrentTransformation = 1;
        loaded_ = true;
    }
    return loaded_;
}

tranformationSettings Transformation::ReadGlobalSettings() const {
    const tranformationSettings builtIn = BuiltInSettings();
    tranformationSettings s = builtIn;
    const std::string file = SettingsFolder() + "kyr.ini";
    for (int i = 0; i < 16; ++i) {
        const std::string value = ReadIniString(kTransformationSection, kSettingsKeys[i], file, "Not Found", 1024);
        if (!value.empty() && value != "Not Found") SettingsField(s, i) = Val(value);
    }
    s.siteScale = 1;
    s.siteShiftE = 0;
    s.siteShiftN = 0;
    return s;
}

void Transformation::ReadFile(bool globalSettings) {
    list_ = std::make_unique<std::vector<SettingsPtr>>();
    // The parameters the record in hand has been given, one bit a key. A
    // header line starts a record of its own: what the lines before it gave
    // belongs to the record dropped, and a key met twice is one parameter.
    // Only a record holding every projection and shift parameter (the three
    // site lines may be left out) is used; one lacking some would convert
    // with semi-axes or origins of 0, and every position it gave would be
    // no position at all.
    std::uint32_t given = 0;
    auto current = std::make_shared<tranformationSettings>();
    const std::string file = TransformationSettingsFile();
    std::error_code ec;
    if (!globalSettings && !gProjectFolder.empty() && std::filesystem::exists(file, ec)) {
        FileParser parser;
        if (parser.getFile(file, 0, 0, 0) && !endsCutShort(file)) {
            parser.DelimitedBy("=");
            for (std::int32_t row = 1; row <= parser.NumberOfRows(); ++row) {
                const std::string key = Trim(parser.getValue(1, row));
                if (key.empty()) continue;
                if (key[0] == '[') {
                    current = std::make_shared<tranformationSettings>();
                    current->siteScale = 1;
                    given = 0;
                    if (key.size() > 2) current->Name = key.substr(1, key.size() - 2);
                    continue;
                }
                const std::string value = parser.getValue(2, row);
                if (value.empty()) continue;
                if (key == "current transformation") {
                    const double v = std::nearbyint(Val(value));
                    if (v >= -32768 && v <= 32767) CurrentTransformation = static_cast<std::int16_t>(v);
                    continue;
                }
                for (int i = 0; i < 19; ++i) {
                    if (key != kSettingsKeys[i]) continue;
                    given |= 1u << i;
                    double v = Val(value);
                    if (i == 18 && v == 0) v = 1;
                    SettingsField(*current, i) = v;
                    break;
                }
            }
            parser.tearDown();
        }
    }
    if ((given & kAllParameters) == kAllParameters) {
        list_->push_back(current);
    } else {
        list_->push_back(std::make_shared<tranformationSettings>(ReadGlobalSettings()));
        CurrentTransformation = 1;
    }
}

bool Transformation::SaveSettings(bool globalSettings) {
    if (globalSettings) {
        if (!list_ || list_->empty()) return true;
        const tranformationSettings& r = *(*list_)[0];
        const std::string file = SettingsFolder() + "kyr.ini";
        bool ok = true;
        for (int i : kGlobalWriteOrder) {
            const std::string key(kSettingsKeys[i]);
            ok = WritePrivateProfileString(kTransformationSection, key.c_str(),
                                           SettingsNumberText(SettingsField(r, i)).c_str(), file) &&
                 ok;
        }
        return ok;
    }
    // Without a project there is no project file to write.
    if (gProjectFolder.empty()) raiseError(err::PathNotFound, "SaveSettings");
    std::string text;
    if (list_)
        for (const auto& r : *list_) text += r->WriteOut();
    text += "current transformation=" + std::to_string(CurrentTransformation) + "\r\n";
    WriteFileAtomic(TransformationSettingsFile(), text);
    return true;
}

void Transformation::tearDown(bool saveit, bool globalSettings) {
    if (saveit) SaveSettings(globalSettings);
    list_.reset();
    loaded_ = false;
}

SettingsPtr Transformation::getSettings() const {
    if (!list_ || list_->empty()) return std::make_shared<tranformationSettings>();
    return (*list_)[0];
}

void Transformation::setSettings(SettingsPtr settings) {
    list_ = std::make_unique<std::vector<SettingsPtr>>();
    list_->push_back(std::move(settings));
}

}  // namespace fluvanta::exchange
