#pragma once
// What the register list opens that lives beside it in the register: the post-assignment editor,
// the personal-details editor and the dictionary pickers in filter mode. The register module
// fills these when it is installed; a test fills them with fakes. An empty one tells the user
// that the function is not part of this build yet.
#include <QString>
#include <functional>

namespace reglist {

struct ListSeams {
    // RecvShttDol in a mode ("EDIT", "APPEND", "APPENDPODOB", "APPENDFRMR") over the current
    // Lorvek row; returns when the editor has closed.
    std::function<void(const QString& mode)> recvShttDol;
    // RecvPrsnl over the current Lorvek row.
    std::function<void()> recvPrsnl;
    // The pickers in filter mode: the dictionary is prepared by the caller; a choice is left in
    // cDolFilter/DolFilter, cOtdFilter/OtdFilter, cSpecFilter/SpecFilter.
    std::function<void()> selectDol;
    std::function<void()> selectOtd;
    std::function<void()> selectSpec;
};

ListSeams& listSeams();

// Installs seams for the lifetime of the object and puts the previous ones back after.
class ScopedListSeams {
  public:
    explicit ScopedListSeams(ListSeams seams) : previous_(listSeams()) { listSeams() = std::move(seams); }
    ~ScopedListSeams() { listSeams() = previous_; }
    ScopedListSeams(const ScopedListSeams&) = delete;
    ScopedListSeams& operator=(const ScopedListSeams&) = delete;

  private:
    ListSeams previous_;
};

}  // namespace reglist
