#pragma once
// The two editors the register list opens, as seams a test fills with fakes. Left empty, the list
// opens the register's own editors.
#include <QString>
#include <functional>

namespace reglist {

struct ListSeams {
    // RecvShttDol in a mode ("EDIT", "APPEND", "APPENDPODOB", "APPENDFRMR") over the current
    // Lorvek row; returns when the editor has closed.
    std::function<void(const QString& mode)> recvShttDol;
    // RecvPrsnl over the current Lorvek row.
    std::function<void()> recvPrsnl;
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
