#pragma once
// The query file Zapros.app: a module of a small command language that the program interprets
// with the shared tables open and the public variables visible (the language is described in
// data/zapros-language.txt). A module reaches only the shared tables and the variables: it opens
// no file, runs no program, and cannot change the folders of the run.
//
// A module is read and checked whole before its first command runs, so one that holds anything
// outside the language is refused and changes nothing.
#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

namespace shell {

namespace zapros {
struct Block;
}

struct ZaprosRefusal {
    int line = 0;    // 1-based line of the module
    QString reason;  // what is wrong there
};

class ZaprosModule {
  public:
    // Reads and checks a module against the tables open now. nullopt with the refusal filled in
    // when the text is not a module of the language.
    static std::optional<ZaprosModule> parse(const QString& text, ZaprosRefusal* refusal);
    // Runs the module. A run-time failure (a value a field cannot hold, a locked record...) throws
    // core::Error naming the line.
    void run() const;

  private:
    std::shared_ptr<const zapros::Block> body_;
};

// The text of a module file: Windows-1251, or UTF-8 after a byte-order mark.
QString ZaprosText(const QByteArray& bytes);

// The menu's "Выполнение запроса из файла": "C:\Zapros.app" when it exists, else the file the user
// picks (its name must contain "Zapros.app"); after the confirmation the module is run.
void Zapros();

}  // namespace shell
