/*
 * Keeps one click handler, replaced by each setOnClick; null disables it.
 */
#include "CommandElement.h"

void CommandElement::setOnClick(ClickHandler handler)
{
    onClick = handler;
}

void CommandElement::fireClick(GUIElement* element)
{
    if (onClick)
        onClick(element);
}
