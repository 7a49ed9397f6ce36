/*
 * Holds the main window's tables as static data: the preset lists, the stand-alone controls, five
 * groups of rows and the tab order, handed out as spans by three accessors. The window reads
 * Controls() first, then RowGroups(), and looks each container up by name among what it has
 * already built, so a container must come before anything placed in it. Every place is in twips
 * relative to its container and becomes pixels only through Twips::pixels(). The order of rows
 * within the groups is the order in which the window records its inputs and result boxes.
 */
#include "main_window_layout.h"

#include "fonts.h"
#include "slab_types.h"

#include <array>

namespace MainWindowLayout {
namespace {

// Lists first, first + step and so on while not past last, so last is included only when the steps
// land on it: Steps(60, 200, 10) gives the fifteen entries 60 to 200.
QStringList Steps(int first, int last, int step)
{
    QStringList entries;
    for (int value = first; value <= last; value += step)
        entries << QString::number(value);
    return entries;
}

// Preset lists, in the order the drop-down lists show them (unsorted).
const QStringList kSlabThicknesses = Steps(60, 200, 10);
// Concrete grades C15 to C40 in steps of five, fed on as text through
// SlabInput::ConcreteGradeText.
const QStringList kConcreteGrades{"C15", "C20", "C25", "C30", "C35", "C40"};
const QStringList kSteelGrades{"HPB235", "HRB335", "HRB400"};
// Lintel widths begin with 0 and are not evenly spaced; they stay as written, in the listed order.
const QStringList kLintelWidths{"0", "120", "150", "180", "200", "240", "250", "300", "370", "400", "450"};
const QStringList kLintelHeights{"200", "240", "250", "300", "350", "370", "400", "450", "500", "550",
                                 "600", "650", "700", "750", "800", "850", "900", "950", "1000"};
// Wall unit weights 5 to 28 in ones: twenty-four entries.
const QStringList kWallUnitWeights = Steps(5, 28, 1);
const QStringList kWallThicknesses{"60", "70", "80", "90", "100", "110", "120", "150", "190", "200",
                                   "240", "250", "300", "370"};
// A 0 entry ahead of the steps 500 to 3300 in hundreds, thirty entries in all.
const QStringList kWallHeights = QStringList{"0"} + Steps(500, 3300, 100);
// Window weights, whose entries are decimal texts shown exactly as written.
const QStringList kWindowWeights{"0.3", "0.45", "0.6", "0.9", "1.2"};
// 0 then 1500 to 3300 in hundreds: twenty entries.
const QStringList kWindowHeights = QStringList{"0"} + Steps(1500, 3300, 100);

// Bold brush face in blue, used by the title alone.
const OwnLook kTitleLook{&Fonts::kBrushFamilies, 29, true, QColor(0, 0, 192)};  // 21.75 pt
// Bold Song face for Command3; its colour is left invalid, so ApplyLook does not touch its
// palette.
const OwnLook kCalculateLook{&Fonts::kSongFamilies, 20, true, QColor()};          // 15 pt

// Places are twips from the container's corner; Label1's {3345, 240, 4215, 495} becomes the pixel
// rectangle at (223, 16), 281 × 33, through (twips + 7) / 15. Frame1 precedes Frame2 and Frame3,
// and Frame3 precedes Frame4, Frame5, Command1 and Command2, because each container must already
// be built when its contents look it up.
const std::array kControls{
    Control{Kind::Label, "Label1", "Form1", "Kestrava", {3345, 240, 4215, 495}, &kTitleLook},
    Control{Kind::Frame, "Frame1", "Form1", "阳台基本数据输入", {360, 1080, 10215, 4215}},
    Control{Kind::Frame, "Frame2", "Frame1", "阳台板数据", {120, 360, 3615, 3735}},
    Control{Kind::Frame, "Frame3", "Frame1", "阳台上窗及墙体数据", {3840, 360, 6255, 3255}},
    Control{Kind::Frame, "Frame4", "Frame3", "墙数据", {120, 360, 3015, 2775}},
    Control{Kind::Frame, "Frame5", "Frame3", "窗数据", {3240, 360, 2895, 1815}},
    Control{Kind::Button, "Command1", "Frame3", "显示计算简图", {3720, 2280, 2055, 375}},
    Control{Kind::Button, "Command2", "Frame3", "显示钢筋表", {3720, 2760, 2055, 375}},
    Control{Kind::Frame, "Frame6", "Form1", "计算结果", {360, 5400, 5775, 1575}},
    Control{Kind::Button, "Command3", "Form1", "计          算", {6360, 5760, 4215, 615}, &kCalculateLook},
    Control{Kind::Label, kClockLabel, "Form1", "", {9000, 6720, 1815, 255}},
};

// Slab data, in Frame2.
const std::array kSlabRows{
    Row{"Label2(0)", "悬 挑 板 厚 H", {120, 360, 1215, 255},
        Kind::ComboBox, "Combo1", "120", &kSlabThicknesses, {1680, 337, 1095, 300},
        "Label2(7)", "MM", {3120, 360, 255, 255}, &SlabInput::H},
    Row{"Label2(1)", "悬挑板挑出长度L", {120, 728, 1455, 255},
        Kind::TextBox, "Text1", "1200", nullptr, {1680, 720, 1095, 270},
        "Label2(8)", "MM", {3120, 728, 255, 255}, &SlabInput::L},
    Row{"Label2(2)", "悬挑板上恒荷载Qg", {120, 1080, 1455, 255},
        Kind::TextBox, "Text2", "5.9", nullptr, {1680, 1072, 1095, 270},
        "Label2(9)", "KN/M^2", {2880, 1080, 615, 255}, &SlabInput::Qg},
    Row{"Label2(3)", "悬挑板上活荷载Qp", {120, 1440, 1455, 255},
        Kind::TextBox, "Text3", "2.5", nullptr, {1680, 1432, 1095, 270},
        "Label2(10)", "KN/M^2", {2880, 1440, 615, 255}, &SlabInput::Qp},
    Row{"Label2(4)", "悬挑板砼强度等级", {120, 1823, 1455, 255},
        Kind::ComboBox, "Combo2", "C20", &kConcreteGrades, {1680, 1800, 1095, 300},
        nullptr, nullptr, {}, &SlabInput::ConcreteGradeText},
    Row{"Label2(5)", "悬挑板钢筋级别", {120, 2183, 1455, 255},
        Kind::ComboBox, "Combo3", "HPB235", &kSteelGrades, {1680, 2160, 1095, 300},
        nullptr, nullptr, {}, &SlabInput::SteelGradeText},
    Row{"Label2(25)", "悬挑板下过梁宽Bb", {120, 2520, 1455, 255},
        Kind::ComboBox, "Combo16", "240", &kLintelWidths, {1680, 2497, 1095, 300},
        "Label2(26)", "MM", {3120, 2520, 255, 255}, &SlabInput::Bb},
    // Hb is shown and editable but feeds no quantity of the calculation.
    Row{"Label2(6)", "悬挑板下过梁高Hb", {120, 2880, 1455, 255},
        Kind::ComboBox, "Combo4", "300", &kLintelHeights, {1680, 2857, 1095, 300},
        "Label2(11)", "MM", {3120, 2880, 255, 255}},
    Row{"Label2(27)", "悬 挑 板 宽Bk", {120, 3240, 1215, 255},
        Kind::TextBox, "Text9", "3300", nullptr, {1680, 3232, 1095, 270},
        "Label2(28)", "MM", {3120, 3240, 255, 255}, &SlabInput::Bk},
};

// Walls on the balcony, in Frame4.
const std::array kWallRows{
    Row{"Label3(0)", "墙体容重Gq", {240, 240, 975, 255},
        Kind::ComboBox, "Combo5", "10", &kWallUnitWeights, {1320, 217, 855, 300},
        "Label2(12)", "KN/M^3", {2280, 240, 615, 255}, &SlabInput::Gq},
    Row{"Label3(1)", "左墙厚Bzq", {240, 600, 975, 255},
        Kind::ComboBox, "Combo6", "200", &kWallThicknesses, {1320, 577, 855, 300},
        "Label2(13)", "MM", {2400, 600, 255, 255}, &SlabInput::Bzq},
    Row{"Label3(2)", "左墙高Hzq", {240, 960, 975, 255},
        Kind::ComboBox, "Combo7", "1500", &kWallHeights, {1320, 937, 855, 300},
        "Label2(14)", "MM", {2400, 960, 255, 255}, &SlabInput::Hzq},
    Row{"Label3(3)", "右墙厚Byq", {240, 1320, 975, 255},
        Kind::ComboBox, "Combo8", "200", &kWallThicknesses, {1320, 1297, 855, 300},
        "Label2(15)", "MM", {2400, 1320, 255, 255}, &SlabInput::Byq},
    Row{"Label3(4)", "右墙高Hyq", {240, 1680, 975, 255},
        Kind::ComboBox, "Combo9", "900", &kWallHeights, {1320, 1657, 855, 300},
        "Label2(16)", "MM", {2400, 1680, 255, 255}, &SlabInput::Hyq},
    Row{"Label3(5)", "前墙厚Bqq", {240, 2040, 975, 255},
        Kind::ComboBox, "Combo10", "200", &kWallThicknesses, {1320, 2017, 855, 300},
        "Label2(17)", "MM", {2400, 2040, 255, 255}, &SlabInput::Bqq},
    Row{"Label3(6)", "前墙高Hqq", {240, 2400, 975, 255},
        Kind::ComboBox, "Combo11", "900", &kWallHeights, {1320, 2377, 855, 300},
        "Label2(18)", "MM", {2400, 2400, 255, 255}, &SlabInput::Hqq},
};

// Windows on the balcony, in Frame5.
const std::array kWindowRows{
    Row{"Label3(7)", "窗平米重Gc", {240, 240, 1095, 255},
        Kind::ComboBox, "Combo12", "0.45", &kWindowWeights, {1320, 217, 735, 300},
        "Label2(19)", "KN/M^2", {2160, 240, 615, 255}, &SlabInput::Gc},
    Row{"Label3(11)", "左窗高Hzc", {240, 600, 975, 255},
        Kind::ComboBox, "Combo13", "0", &kWindowHeights, {1320, 577, 735, 300},
        "Label2(20)", "MM", {2280, 600, 255, 255}, &SlabInput::Hzc},
    Row{"Label3(12)", "右窗高Hyc", {240, 960, 975, 255},
        Kind::ComboBox, "Combo14", "2100", &kWindowHeights, {1320, 937, 735, 300},
        "Label2(21)", "MM", {2280, 960, 255, 255}, &SlabInput::Hyc},
    Row{"Label3(13)", "前窗高Hqc", {240, 1320, 975, 255},
        Kind::ComboBox, "Combo15", "2100", &kWindowHeights, {1320, 1297, 735, 300},
        "Label2(22)", "MM", {2280, 1320, 255, 255}, &SlabInput::Hqc},
};

// The load at the slab end, directly in Frame1 below Frame3.
const std::array kEndLoadRows{
    Row{"Label9(1)", "悬挑板端部附加集中荷载Ff", {3960, 3840, 2175, 255},
        Kind::TextBox, "Text11", "", nullptr, {6360, 3832, 735, 270},
        "Label2(30)", "KN/M", {7320, 3840, 375, 255}, &SlabInput::Ff},
};

// The six result boxes, in Frame6; empty until a calculation writes them.
const std::array kResultRows{
    Row{"Label4(0)", "总 弯 矩 M", {240, 488, 975, 255},
        Kind::TextBox, "Text4", "", nullptr, {1440, 480, 855, 270},
        "Label2(23)", "KN*M", {2520, 488, 615, 255}, {}, &SlabResult::M},
    Row{"Label5", "配筋面积As", {240, 848, 975, 255},
        Kind::TextBox, "Text5", "", nullptr, {1440, 840, 855, 270},
        "Label2(24)", "MM^2", {2520, 848, 375, 255}, {}, &SlabResult::As},
    Row{"Label8(0)", "配 筋 率ρ", {240, 1200, 975, 255},
        Kind::TextBox, "Text6", "", nullptr, {1440, 1192, 855, 270},
        nullptr, nullptr, {}, {}, &SlabResult::rho},
    Row{"Label4(1)", "总线荷载G", {3120, 480, 975, 255},
        Kind::TextBox, "Text10", "", nullptr, {4200, 472, 855, 270},
        "Label2(29)", "KN/M", {5160, 480, 375, 255}, {}, &SlabResult::G},
    Row{"Label8(1)", "最小配筋率ρmin", {3120, 855, 1455, 255},
        Kind::TextBox, "Text7", "", nullptr, {4680, 840, 855, 270},
        nullptr, nullptr, {}, {}, &SlabResult::rhoMin},
    Row{"Label8(2)", "最大配筋率ρmax", {3120, 1200, 1455, 255},
        Kind::TextBox, "Text8", "", nullptr, {4680, 1200, 855, 270},
        nullptr, nullptr, {}, {}, &SlabResult::rhoMax},
};

// One group per container, each already built from the stand-alone controls; Frame1 holds the
// end-load row directly. Group and row order fix the order of the window's inputs and result
// boxes. Within a row the input sits a little above its caption because it is taller: Combo1 at
// top 337, height 300 becomes 22 px and 20 px, its caption at 360, height 255 becomes 24 px and 17
// px, so their middles lie at 32 and 32.5.
const std::array kRowGroups{
    RowGroup{"Frame2", kSlabRows},
    RowGroup{"Frame4", kWallRows},
    RowGroup{"Frame5", kWindowRows},
    RowGroup{"Frame1", kEndLoadRows},
    RowGroup{"Frame6", kResultRows},
};

// Thirty names: the five input text boxes, the six result boxes, the sixteen combo boxes and the
// three buttons; labels and frames take no part. The order does not follow the screen, and Text2,
// first, gets the focus when the window opens.
constexpr std::array<const char*, 30> kTabOrder{
    "Text2",   "Text3",   "Combo5",  "Combo6",  "Combo7",  "Combo8",   "Combo9",  "Combo10",
    "Combo11", "Combo12", "Combo13", "Combo14", "Combo15", "Command1", "Text4",   "Text5",
    "Command2", "Command3", "Text6", "Text7",   "Text8",   "Combo16",  "Text9",   "Combo1",
    "Text1",   "Combo2",  "Combo3",  "Combo4",  "Text10",  "Text11",
};

}  // namespace

// Spans over arrays of static storage duration, valid for the whole run of the program.
std::span<const Control> Controls() { return kControls; }
std::span<const RowGroup> RowGroups() { return kRowGroups; }
std::span<const char* const> TabOrder() { return kTabOrder; }

}  // namespace MainWindowLayout
