/*
 * Converts between a plot view and its one-line text. ParseView splits the text at "&" and gives
 * each part to ReadPart, which chooses ReadGrid or ReadHandles by key; both get their numbers
 * through ReadIntegers. Faults come back as strings, empty meaning success, and the first one ends
 * the parse. ViewText writes with the same key constants that ReadPart compares against.
 */
#include "ViewFragment.h"

#include "PlotState.h"

#include <charconv>
#include <system_error>
#include <vector>

namespace controls {

namespace {

constexpr std::string_view GridKey = "grid";
constexpr std::string_view HandlesKey = "handles";
// An x and a y for each of the four handles; ReadHandles indexes that far without a further check.
constexpr std::size_t HandleNumbers = 8;

std::string Quoted(std::string_view Text) {
    std::string Result(1, '\'');
    return Result.append(Text).append(1, '\'');
}

// The pieces are views into Text, so its characters must outlive them. Empty pieces are kept:
// "a,,b" gives three, and an empty text gives one.
std::vector<std::string_view> Split(std::string_view Text, char Separator) {
    std::vector<std::string_view> Pieces;
    for (std::size_t Start = 0;;) {
        const std::size_t End = Text.find(Separator, Start);
        // After the last separator End is npos, and substr cuts the oversized length down to the
        // tail.
        Pieces.push_back(Text.substr(Start, End - Start));
        if (End == std::string_view::npos) {
            return Pieces;
        }
        Start = End + 1;
    }
}

// The Count integers of Value joined by Separator; an empty message, or the fault's.
std::string ReadIntegers(std::string_view Part, std::string_view Value, char Separator,
                         std::size_t Count, std::vector<std::int32_t>& Numbers) {
    const std::vector<std::string_view> Pieces = Split(Value, Separator);
    if (Pieces.size() != Count) {
        return "expected " + std::to_string(Count) + " integers joined by '" +
               std::string(1, Separator) + "' in " + Quoted(Part);
    }
    for (const std::string_view Piece : Pieces) {
        std::int32_t Number = 0;
        const char* const End = Piece.data() + Piece.size();
        const auto [Stop, Fault] = std::from_chars(Piece.data(), End, Number);
        // from_chars runs over all the digits even when the number overflows, so reaching End
        // means well formed but too large; with a letter after the digits it is malformed instead.
        if (Fault == std::errc::result_out_of_range && Stop == End) {
            return "number " + Quoted(Piece) + " in " + Quoted(Part) +
                   " is out of the 32-bit range";
        }
        // from_chars skips no white space and takes no plus sign, so " 5" and "+5" fail here, and
        // "5x" stops short of End.
        if (Piece.empty() || Fault != std::errc{} || Stop != End) {
            return "malformed number " + Quoted(Piece) + " in " + Quoted(Part);
        }
        Numbers.push_back(Number);
    }
    return {};
}

std::string ReadGrid(std::string_view Part, std::string_view Value, TView& View) {
    std::vector<std::int32_t> N;
    if (std::string Fault = ReadIntegers(Part, Value, 'x', 2, N); !Fault.empty()) {
        return Fault;
    }
    for (const std::int32_t Count : N) {
        if (Count < plot::MinGridCount || Count > plot::MaxGridCount) {
            return "grid count " + std::to_string(Count) + " in " + Quoted(Part) +
                   " is out of range " + std::to_string(plot::MinGridCount) + ".." +
                   std::to_string(plot::MaxGridCount);
        }
    }
    View.Grid = {N[0], N[1]};
    return {};
}

std::string ReadHandles(std::string_view Part, std::string_view Value, TView& View) {
    std::vector<std::int32_t> N;
    if (std::string Fault = ReadIntegers(Part, Value, ',', HandleNumbers, N); !Fault.empty()) {
        return Fault;
    }
    std::array<plot::TPoint, 4> Handles{};
    for (std::size_t K = 0; K < Handles.size(); ++K) {
        // Handle 1, for example, takes N[2] and N[3].
        Handles[K] = plot::MakePoint(N[2 * K], N[2 * K + 1]);
    }
    View.Handles = Handles;
    return {};
}

// Takes one "key=value" part into View; an empty message, or the fault's.
std::string ReadPart(std::string_view Part, TView& View) {
    const std::size_t Equals = Part.find('=');
    // Without "=" this is the whole part, so a bare "grid" is still recognised and refused below,
    // while a bare unknown word is passed over.
    const std::string_view Key = Part.substr(0, Equals);
    const bool IsGrid = Key == GridKey;
    if (!IsGrid && Key != HandlesKey) {
        return {};
    }
    // Tested before the value is read, so a second "grid" counts as a repeat even if its value is
    // malformed.
    if (IsGrid ? View.Grid.has_value() : View.Handles.has_value()) {
        return std::string(Key) + " given more than once";
    }
    if (Equals == std::string_view::npos) {
        return "no value in " + Quoted(Part);
    }
    const std::string_view Value = Part.substr(Equals + 1);
    return IsGrid ? ReadGrid(Part, Value, View) : ReadHandles(Part, Value, View);
}

} // namespace

std::variant<TView, TViewFault> ParseView(std::string_view Text) {
    if (!Text.empty() && Text.front() == '#') {
        Text.remove_prefix(1);
    }
    TView View;
    if (Text.empty()) {
        return View;
    }
    for (const std::string_view Part : Split(Text, '&')) {
        if (Part.empty()) {
            continue;
        }
        if (std::string Fault = ReadPart(Part, View); !Fault.empty()) {
            // Values already read from earlier parts are dropped with the local View.
            return TViewFault{std::move(Fault)};
        }
    }
    return View;
}

// The counts are written unchecked; ParseView refuses the text if one lies outside
// MinGridCount..MaxGridCount.
std::string ViewText(std::int32_t GridX, std::int32_t GridY,
                     const std::array<plot::TPoint, 4>& Handles) {
    // Appended piece by piece rather than added to literals, which GCC 12 misreads as overlapping
    // copies.
    std::string Text(GridKey);
    Text.append("=").append(std::to_string(GridX)).append("x").append(std::to_string(GridY));
    Text.append("&").append(HandlesKey).append("=");
    for (std::size_t K = 0; K < Handles.size(); ++K) {
        if (K != 0) {
            Text.append(",");
        }
        Text.append(std::to_string(Handles[K].X)).append(",").append(std::to_string(Handles[K].Y));
    }
    return Text;
}

} // namespace controls
