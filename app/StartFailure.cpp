#include "StartFailure.h"

#include <optional>

namespace {

constexpr std::string_view PlatformCategory = "qt.qpa.plugin";
constexpr std::string_view X11Category = "qt.qpa.xcb";
// Every category of the toolkit's platform layer starts so.
constexpr std::string_view PlatformLayerPrefix = "qt.qpa.";

// The text after Prefix when Text starts with it.
std::optional<std::string_view> After(std::string_view Text, std::string_view Prefix) {
    if (Text.substr(0, Prefix.size()) != Prefix) {
        return std::nullopt;
    }
    return Text.substr(Prefix.size());
}

// The first quoted name in Text: the toolkit quotes the platform it speaks of.
std::string QuotedName(std::string_view Text) {
    const auto Open = Text.find('"');
    const auto Close = Open == std::string_view::npos ? Open : Text.find('"', Open + 1);
    if (Close == std::string_view::npos) {
        return std::string(Text);
    }
    return std::string(Text.substr(Open + 1, Close - Open - 1));
}

std::string_view Trimmed(std::string_view Text) {
    constexpr std::string_view Blank = " \t\r\n";
    const auto First = Text.find_first_not_of(Blank);
    if (First == std::string_view::npos) {
        return {};
    }
    return Text.substr(First, Text.find_last_not_of(Blank) - First + 1);
}

// Text on one line: its lines joined with "; ", empty ones left out.
std::string OneLine(std::string_view Text) {
    std::string Line;
    while (!Text.empty()) {
        const auto End = Text.find('\n');
        const auto Piece = Trimmed(Text.substr(0, End));
        if (!Piece.empty()) {
            Line += (Line.empty() ? "" : "; ") + std::string(Piece);
        }
        Text = End == std::string_view::npos ? std::string_view{} : Text.substr(End + 1);
    }
    return Line;
}

std::string Joined(const std::vector<std::string>& Parts, std::string_view Between) {
    std::string Whole;
    for (const auto& Part : Parts) {
        Whole += (Whole.empty() ? "" : std::string(Between)) + Part;
    }
    return Whole;
}

// A message of the X11 platform, in the program's words where it is the display that failed.
std::string X11Detail(std::string_view Text) {
    const auto Display = After(Text, "could not connect to display");
    if (!Display) {
        return std::string(Text);
    }
    const auto Name = Trimmed(*Display);
    if (Name.empty()) {
        return "no X display is named (DISPLAY is unset or empty)";
    }
    return "cannot connect to the X display \"" + std::string(Name) + "\"";
}

// The reasons so far, and what is still waiting for the verdict it explains.
struct TReasons {
    std::vector<std::string> Details; // the messages of the platform being tried
    std::vector<std::string> Found;   // one per platform tried, or per detail no verdict took
};

void SettleDetails(TReasons& Reasons, std::string_view Heading) {
    if (!Reasons.Details.empty()) {
        const std::string Colon = Heading.empty() ? "" : ": ";
        Reasons.Found.push_back(std::string(Heading) + Colon + Joined(Reasons.Details, ", "));
    } else if (!Heading.empty()) {
        Reasons.Found.push_back(std::string(Heading));
    }
    Reasons.Details.clear();
}

// The loader's verdict on one platform, after the platform's own messages.
void AddVerdict(TReasons& Reasons, std::string_view Text) {
    const std::string Platform = "the platform \"" + QuotedName(Text) + "\"";
    if (After(Text, "Could not find the Qt platform plugin")) {
        SettleDetails(Reasons, "");
        Reasons.Found.push_back(Platform + " is not installed");
    } else if (After(Text, "Could not load the Qt platform plugin")) {
        SettleDetails(Reasons, Platform + " did not start");
    } else {
        Reasons.Details.push_back(OneLine(Text));
    }
}

void AddNote(TReasons& Reasons, const TStartNote& Note) {
    if (Note.Category == PlatformCategory) {
        AddVerdict(Reasons, Note.Text);
    } else if (Note.Category == X11Category) {
        Reasons.Details.push_back(X11Detail(Note.Text));
    } else if (After(Note.Category, PlatformLayerPrefix)) {
        Reasons.Details.push_back(OneLine(Note.Text));
    }
}

} // namespace

std::string StartFailureLine(const std::vector<TStartNote>& Notes, std::string_view Platform,
                             std::string_view Fatal) {
    TReasons Reasons;
    for (const auto& Note : Notes) {
        AddNote(Reasons, Note);
    }
    SettleDetails(Reasons, "");
    if (Reasons.Found.empty()) {
        const std::string Heading =
            Platform.empty() ? ""
                             : "the platform \"" + std::string(Platform) + "\" did not start: ";
        Reasons.Found.push_back(Heading + OneLine(Fatal.substr(0, Fatal.find('\n'))));
    }
    return "surface-plot: cannot show the window (" + Joined(Reasons.Found, "; ") +
           "). Without a display, surface-render, installed beside surface-plot, draws the "
           "picture headless.";
}
