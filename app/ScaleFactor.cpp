/*
 * Reads the scale from the environment as Qt would and lets it stand or removes it: one function
 * only judges a value and words the refusal, the other prints that and unsets the variable.
 */
#include "ScaleFactor.h"

#include <QByteArray>
#include <QtGlobal>

#include <cmath>
#include <cstdio>

namespace {

constexpr const char* ScaleFactorVariable = "QT_SCALE_FACTOR";

// Value as the line quotes it: a control character (a line break, say) as "?", so that the line
// stays one.
std::string Quoted(std::string_view Value) {
    std::string Text = "\"";
    for (const char C : Value) {
        // Without the cast, where char is signed, the bytes of a non-ASCII UTF-8 character would
        // be negative and turn into "?".
        Text += static_cast<unsigned char>(C) < 0x20 || C == 0x7F ? '?' : C;
    }
    return Text + "\"";
}

} // namespace

std::optional<std::string> ScaleFactorRefusal(std::string_view Value) {
    bool IsNumber = false;
    const double Scale =
        QByteArray(Value.data(), static_cast<qsizetype>(Value.size())).toDouble(&IsNumber);
    // Both bounds are accepted: "0.25" and "8" pass, while "8.5", "abc" and an empty value are
    // refused.
    if (IsNumber && std::isfinite(Scale) && Scale >= SmallestScaleFactor &&
        Scale <= LargestScaleFactor) {
        return std::nullopt;
    }
    char Bounds[64];
    // %g drops trailing zeros, giving "0.25 to 8".
    std::snprintf(Bounds, sizeof Bounds, "%g to %g", SmallestScaleFactor, LargestScaleFactor);
    return "surface-plot: " + std::string(ScaleFactorVariable) + "=" + Quoted(Value) +
           " is not a scale from " + Bounds + "; the window starts at scale 1";
}

void DropUnusableScaleFactor() {
    if (!qEnvironmentVariableIsSet(ScaleFactorVariable)) {
        return;
    }
    const QByteArray Value = qgetenv(ScaleFactorVariable);
    if (const auto Refusal = ScaleFactorRefusal(Value.toStdString())) {
        std::fprintf(stderr, "%s\n", Refusal->c_str());
        qunsetenv(ScaleFactorVariable);
    }
}
