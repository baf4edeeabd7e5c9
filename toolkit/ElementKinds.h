// The kind texts of the elements (GUIElement::getKind). A constructor sets its
// class's kind, and the registry and the event loop compare against these same
// constants, so the text set and the text compared cannot drift apart.
#pragma once

constexpr char formKind[] = "form";
constexpr char timerKind[] = "timer";
constexpr char panelKind[] = "panel";
constexpr char imageKind[] = "image";
constexpr char imageFrameKind[] = "imageframe";
constexpr char buttonKind[] = "ButtonCustom";
constexpr char textBoxKind[] = "TextBoxCustom";
constexpr char cellKind[] = "cellcontrol";
constexpr char checkBoxKind[] = "checkbox";
constexpr char optionBoxKind[] = "optionbox";
constexpr char sliderKind[] = "slider";
constexpr char progressBarKind[] = "progressbar";
// Kinds that the registry and the event loop still recognise although no
// element of this program has them.
constexpr char scrollBarKind[] = "scrollbar";
constexpr char menuBarKind[] = "menubar";
constexpr char menuKind[] = "menu";
