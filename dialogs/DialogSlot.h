// The slot a dialog is held in by whoever opens it: a std::unique_ptr, so the
// holder deletes the dialog with itself. replaceDialog makes the next dialog
// of a slot; the one before (closed by then) is deleted first, so two dialogs
// of one slot never exist at once.
#pragma once

#include <memory>
#include <utility>

template <class Dialog, class... Arguments>
Dialog& replaceDialog(std::unique_ptr<Dialog>& slot, Arguments&&... arguments)
{
    slot.reset();
    slot = std::make_unique<Dialog>(std::forward<Arguments>(arguments)...);
    return *slot;
}
