#include "ground/features/FeatureCodeParser.h"
#include "common/files/PathHelpers.h"

#include <cmath>
#include <limits>

#include "common/Folders.h"
#include "common/ProjectSettings.h"
#include "common/TextHelpers.h"
#include "ground/features/ErrorSteps.h"
#include "platform/runtime/Numbers.h"
#include "platform/runtime/Text.h"

namespace fluvanta::ground {

namespace {

constexpr const char* kContextFeatureCodeParser = "Drawing Text";

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
// The text from the n-th character (1-based) on; empty when shorter.
std::string_view from(std::string_view s, std::size_t n) { return n - 1 < s.size() ? s.substr(n - 1) : std::string_view(); }

float toSingle(double v) { return CSng(v); }

// The base name of a file: its name up to its first point.
std::string baseNameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    return name.substr(0, name.find('.'));
}

}  // namespace

void CodeState::resetForCode() {
    const float keptSecondHeight = secondHeight;
    const double keptParameter = patternParameter;
    const std::int16_t keptSelector = patternSelector;
    const bool keptCloseNl = closeNl;
    std::vector<std::array<double, 3>> list = std::move(offsetList);
    *this = CodeState{};
    list.clear();
    offsetList = std::move(list);
    secondHeight = keptSecondHeight;
    patternParameter = keptParameter;
    patternSelector = keptSelector;
    closeNl = keptCloseNl;
}

struct FeatureCodeParser::Code {
    ErrorSteps& step;
    CodeState state;
    FeatureCodeMatch match;
    bool isPoint = false, isLine = false, reenter = false;
    std::int16_t figurePointIndex = 0;
    const std::vector<PointFeatureDef>* pointDefs = nullptr;
    std::int16_t pointDefCount = 0;
};

void FeatureCodeParser::parse(std::string_view label, FeatureParseTarget& target, bool& pointNlFlag) {
    pointNlFlag = false;
    if (label.empty()) return;
    ErrorSteps step(kContextFeatureCodeParser);
    label_.assign(label);
    for (char& ch : label_)
        if (ch == ';' || ch == '\t') ch = ' ';
    const bool hasAngle = label_.find('<') != std::string::npos;
    int nTokens = 0;
    SplitFields(label_, " ", false, false, tokens_, nTokens);

    Code code{step};
    code.pointDefs = &target.pointDefs;
    code.pointDefCount = target.pointDefCount;
    for (int i = 1; i <= nTokens && !step.left(); ++i) {
        std::string& token = tokens_[static_cast<std::size_t>(i)];
        // A text in angle brackets across spaces: the following tokens are
        // joined to this one (with one space each) until its ">".
        if (hasAngle && i < nTokens) {
            const std::size_t p = token.find("/<");
            if (p != std::string::npos && token.find('>', p + 1) == std::string::npos) {
                int j = i;
                do {
                    ++j;
                    token += ' ';
                    token += tokens_[static_cast<std::size_t>(j)];
                    tokens_[static_cast<std::size_t>(j)].clear();
                } while (token.find('>') == std::string::npos && j < nTokens);
            }
        }
        const std::string t = Trim(token);
        if (t.empty()) continue;
        int nParts = 0;
        std::string codeText;
        const std::size_t slash = t.find('/');
        if (slash == std::string::npos || slash == 0) {
            codeText = t;
        } else {
            SplitFields(t, "/", false, false, parts_, nParts);
            codeText = parts_[1];
        }
        if (!step([&] {
                LookUpFeatureCode(codeText, target.lineDefs, target.lineDefCount, target.pointDefs,
                                  target.pointDefCount, code.match, target.cadBlocks, target.cadLineTypes,
                                  target.cadEntities);
            }))
            break;
        code.figurePointIndex = 0;
        for (;;) {
            code.reenter = code.isPoint = code.isLine = false;
            if (code.match.pointIndex != 0) {
                code.isPoint = true;
            } else if (code.match.lineIndex != 0) {
                code.isLine = true;
                if (!step([&] {
                        const std::int64_t n = std::int64_t(target.lineFeatureCount) + 1;
                        if (n > kMaxSplitElement) raiseError(err::Overflow);
                        if (n >= target.lineFeatures.size())
                            target.lineFeatures.redimPreserve(BlockOf(static_cast<std::int32_t>(n)) + 1);
                        LineFeatureRecord& r = target.lineFeatures[static_cast<std::int32_t>(n)];
                        r = LineFeatureRecord{};
                        if (code.match.lineIndex == -999) {
                            r.lineDefIndex = -999;
                            r.undefinedCode = true;
                            r.breakline = 1;
                        } else {
                            r.lineDefIndex = code.match.lineIndex;
                            r.undefinedCode = false;
                            if (code.match.lineIndex >= 1 && code.match.lineIndex <= target.lineDefCount)
                                r.breakline =
                                    target.lineDefs[static_cast<std::size_t>(code.match.lineIndex)].breakline;
                        }
                        target.lineFeatureCount = static_cast<std::int32_t>(n);
                    }))
                    break;
            } else {
                break;  // no definition: no record, its parameters unread
            }
            code.state.resetForCode();
            for (int k = 2; k <= nParts && !step.left(); ++k) {
                std::string& part = parts_[static_cast<std::size_t>(k)];
                if (IsNumericText(part)) {
                    step([&] { code.state.numberValue = ValOfText(part); });
                    continue;
                }
                const char first = ToUpperAnsi(part[0]);
                if (std::string_view("ACDEHLNRSTWXYZIM<").find(first) == std::string_view::npos) continue;
                if (first == '<') {
                    // An angle-bracket text runs on into the next parts.
                    if (part.back() != '>' && k < nParts) parts_[static_cast<std::size_t>(k + 1)] = part + parts_[static_cast<std::size_t>(k + 1)];
                    continue;
                }
                step([&] { dispatch(part, code, pointNlFlag); });
            }
            if (step.left()) break;
            if (code.reenter) continue;
            if (code.isLine) complete(code, target);
            break;
        }
    }
    for (int i = 1; i <= nTokens; ++i) tokens_[static_cast<std::size_t>(i)].clear();
}

void FeatureCodeParser::dispatch(const std::string& original, Code& code, bool& pointNlFlag) {
    const std::string p = UCase(original);
    CodeState& s = code.state;
    const std::size_t len = p.size();
    const auto figure = [&](std::int16_t kind, std::int16_t lineIndex) {
        s.lineKind = kind;
        if (code.isLine) return;
        code.match.lineIndex = lineIndex;
        code.reenter = true;
        if (code.isPoint) {
            const std::int16_t pi = code.match.pointIndex;
            code.figurePointIndex = 0;
            if (pi >= 1 && pi <= code.pointDefCount && static_cast<std::size_t>(pi) < code.pointDefs->size()) {
                const std::string ref = UCase(CutAtNullAndTrim((*code.pointDefs)[static_cast<std::size_t>(pi)].codeReference));
                if (ref != "DUMMY" && ref != ".DUMMY") code.figurePointIndex = pi;
            }
            code.match.pointIndex = 0;
            code.isPoint = false;
        }
    };
    switch (p[0]) {
        case 'A':
            if (startsWith(p, "ARC") && len > 3) s.arcRadius = ValOfText(from(p, 4));
            break;
        case 'S':
            if (IsNumericText(from(p, 2))) s.sizeY = ValOfText(from(p, 2));
            else if (len == 2 && p[1] == 'T') s.startsLine = true;
            else if (len >= 4 && startsWith(p, "STCV")) {
                s.curveMode = CInt(ValOfText(from(p, 5)));
                if (s.curveMode == 0) s.curveMode = 3;
                else if (s.curveMode > 3) s.curveMode = 0;
            } else if (len >= 3 && startsWith(p, "SQR")) figure(2, -2);
            else if (len >= 4 && startsWith(p, "STNL")) s.startNl = true;
            break;
        case 'R':
            if (IsNumericText(from(p, 2))) break;
            if (startsWith(p, "RCL")) s.rectangleWidth = len == 3 ? -999 : -std::fabs(ValOfText(from(p, 4)));
            else if (startsWith(p, "RCR")) s.rectangleWidth = len == 3 ? 999 : std::fabs(ValOfText(from(p, 4)));
            else if (len >= 3 && startsWith(p, "REC") && IsNumericText(from(p, 4))) {
                s.figureSize = ValOfText(from(p, 4));
                s.sizeY = s.figureSize;
                figure(1, -1);
            }
            break;
        case 'L':
            if (len >= 2 && p[1] == '+' && code.isLine) s.lengthDivisor = ValOfText(from(p, 3));
            else if (IsNumericText(from(p, 2))) s.sizeX = ValOfText(from(p, 2));
            break;
        case 'W':
            if (IsNumericText(from(p, 2))) {
                s.sizeY = ValOfText(from(p, 2));
                gWidthCentred = false;
            } else if (len >= 2 && p[1] == 'C' && IsNumericText(from(p, 3))) {
                s.sizeY = ValOfText(from(p, 3));
                gWidthCentred = true;
            } else if (from(p, 2) == "X") {
                s.widthFromLastPoint = true;
            }
            break;
        case 'N':
            if (len == 2 && p[1] == 'L') pointNlFlag = true;
            break;
        case 'C':
            if (p == "CL" || p == "CLOSE") s.closeLine = true;
            else if (p == "CLOSECV") s.closeCurve = true;
            else if (p == "CLNL") s.closeNl = true;
            else if (p == "CSQ") s.threePointRectangle = true;
            else if (ValOfText(from(p, 2)) > 0) {
                s.figureSize = ValOfText(from(p, 2));
                s.sizeY = s.figureSize;
                figure(3, -3);
            }
            break;
        case 'D':
            if (startsWith(p, "DSQ")) s.diagonalSquare = true;
            break;
        case 'T':
            if (len >= 2) tCode(original, code);
            break;
        case 'E':
            if (p == "ECV") s.endCurve = true;
            else if (p == "EL") s.endLine = true;
            break;
        case 'I':
            if (startsWith(p, "IL")) {
                if (len > 2) s.ilValue = ValOfText(from(p, 3));
            } else if (p.find('R') != std::string::npos) {
                s.patternSelector = CInt(ValOfText(from(p, 3)));
            } else {
                s.patternParameter = ValOfText(from(p, 3));
            }
            break;
        case 'M': s.mFlag = p.find('R') != std::string::npos; break;
        case 'H':
            if (!s.heightGiven) {
                s.height = toSingle(ValOfText(from(p, 2)));
                s.heightGiven = true;
            } else {
                s.secondHeight = toSingle(ValOfText(from(p, 2)));
            }
            break;
        default: break;  // X, Y, Z: read, no effect
    }
}

void FeatureCodeParser::tCode(const std::string& original, Code& code) {
    const std::string p = UCase(original);
    CodeState& s = code.state;
    const char c2 = p[1];
    const char c3 = p.size() > 2 ? p[2] : '\0';
    if (c2 == 'X' || c2 == 'Y') return;
    if (c2 == 'R' && c3 == 'P') {
        s.textRotationMode = 1;
        return;
    }
    if (c2 == 'R' && c3 == 'R') {
        s.textRotationMode = 2;
        return;
    }
    if (c2 == 'R' || c2 == 'S' || c2 == '=' || c2 == 'N' || c2 == 'C') return;
    if (c2 == 'L' && (c3 == 'X' || c3 == 'Y')) return;
    if (c2 == 'P') {
        int m = 0;
        SplitFields(from(p, 3), "+", false, false, offsetTexts_, m);
        s.offsetList.assign(static_cast<std::size_t>(m) + 1, {0, 0, 0});
        if (m > 32767) raiseError(err::Overflow);
        s.offsetCount = static_cast<std::int16_t>(m);
        for (int k = 1; k <= m; ++k) {
            const std::string& e = offsetTexts_[static_cast<std::size_t>(k)];
            std::size_t r = e.find('R');
            double across = 1;
            if (r == std::string::npos) {
                r = e.find('L');
                across = -1;
            }
            std::size_t f = e.find('F');
            double along = 1;
            if (f == std::string::npos) {
                f = e.find('B');
                along = -1;
            }
            auto& entry = s.offsetList[static_cast<std::size_t>(k)];
            if (r != std::string::npos) entry[1] = across * ValOfText(std::string_view(e).substr(r + 1));
            if (f != std::string::npos) entry[2] = along * ValOfText(std::string_view(e).substr(f + 1));
        }
        return;
    }
    if (c2 == 'T') {
        s.textureName = std::string(from(original, 3));
        if (s.textureName.empty()) return;
        std::vector<std::string> files;
        const std::int16_t n = FindFilesByExtension(SettingsFolder() + "textures", files, "bmp");
        std::string found;
        for (std::int16_t j = 0; j < n; ++j)
            if (EqualsNoCase(baseNameOf(files[static_cast<std::size_t>(j)]), s.textureName)) {
                found = files[static_cast<std::size_t>(j)];
                break;
            }
        s.textureName = found;
    }
}

void FeatureCodeParser::complete(Code& code, FeatureParseTarget& target) {
    ErrorSteps& step = code.step;
    CodeState& s = code.state;
    LineFeatureRecord& r = target.lineFeatures[target.lineFeatureCount];
    if (r.lineDefIndex < 0 && !r.undefinedCode) s.lineKind = static_cast<std::int16_t>(-r.lineDefIndex);
    if (r.lineDefIndex > 0) {
        if (r.lineDefIndex > target.lineDefCount || static_cast<std::size_t>(r.lineDefIndex) >= target.lineDefs.size()) {
            step([] { raiseError(err::SubscriptOutOfRange); });
        } else {
            const LineFeatureDef& d = target.lineDefs[static_cast<std::size_t>(r.lineDefIndex)];
            if (d.scaleToNext1 && s.lengthDivisor == 0) s.lengthDivisor = 1;
            if (s.sizeX == 0 && d.sizeX > 0) s.sizeX = d.sizeX;
            if (s.sizeY == 0 && d.sizeY != 0) s.sizeY = d.sizeY;
            if (s.height == 0 && d.height > 0) s.height = d.height;
            if (s.textureName.empty()) s.textureName = d.texture;
        }
    } else if (s.lineKind != 0 && code.figurePointIndex >= 1 && code.figurePointIndex <= target.pointDefCount &&
               static_cast<std::size_t>(code.figurePointIndex) < target.pointDefs.size()) {
        const PointFeatureDef& e = target.pointDefs[static_cast<std::size_t>(code.figurePointIndex)];
        if (s.sizeX == 0 && e.sizeX > 0) s.sizeX = e.sizeX;
        if (s.sizeY == 0 && e.sizeY > 0) s.sizeY = e.sizeY;
        r.figurePointDefIndex = code.figurePointIndex;
    }
    if (r.lineDefIndex < 0 && s.sizeX == 0) s.sizeX = s.sizeY;

    step([&] { r.sizeX = toSingle(s.sizeX); });
    step([&] { r.sizeY = toSingle(s.sizeY); });
    r.height = s.height;
    r.secondHeight = s.secondHeight;
    r.startsLine = s.startsLine;
    r.closeLine = s.closeLine;
    r.endLine = s.endLine;
    step([&] {
        const std::int32_t join = CLng(s.numberValue);
        r.joinPoint = join;
        r.joinOffset = join;
    });
    step([&] { r.lengthDivisor = toSingle(s.lengthDivisor); });
    r.stringNumber = code.match.stringNumber;
    r.codeSuffix = code.match.codeSuffix;
    r.lineKind = s.lineKind;
    r.patternParameter = s.patternParameter;
    r.patternSelector = s.patternSelector;
    r.mFlag = s.mFlag;
    r.threePointRectangle = s.threePointRectangle;
    r.diagonalSquare = s.diagonalSquare;
    r.widthFromLastPoint = s.widthFromLastPoint;
    r.startNl = s.startNl;
    r.closeNl = s.closeNl;
    r.rectangleWidth = s.rectangleWidth;
    r.arcRadius = s.arcRadius;
    r.textureName = s.textureName;
    r.textRotationMode = s.textRotationMode;
    r.widthCentred = gWidthCentred;
    r.ilValue = s.ilValue;
    r.offsetCount = s.offsetCount;
    if (s.offsetCount >= 1) r.offsetList = s.offsetList;
    step([&] { r.figureSize = toSingle(s.figureSize); });
    if (r.figureSize > 0) {
        r.startsLine = true;
        r.closeLine = true;
    }
    r.curveMode = s.curveMode;
    r.endCurve = s.endCurve;
    r.closeCurve = s.closeCurve;
}

void ParseFeatureCode(std::string_view label, FeatureParseTarget& target, bool& pointNlFlag) {
    FeatureCodeParser parser;
    parser.parse(label, target, pointNlFlag);
}

}  // namespace fluvanta::ground
