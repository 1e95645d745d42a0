// The workstation of the personal file's kill walks: it starts the program on the program folder
// given as its argument with every question answered OK, prints "started", then runs one save a
// line (walkactions.h) and answers "ok", "refused" or "error " and the message:
//   diploma-add / diploma-renumber / diploma-delete / post-add / post-halve / post-delete /
//   period-add / period-lengthen / period-delete / personal-details
#include "tests/personal_file/walkactions.h"
#include "tests/support/program_peer.h"

namespace {

testsupport::PeerCommand save(const char* name, std::function<bool()> f) {
    return {.name = QString::fromLatin1(name), .maxWords = 1, .reply = [f](const QStringList&) {
                return f() ? QStringLiteral("ok") : QStringLiteral("refused");
            }};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    testsupport::ProgramPeer peer(argc, argv);
    if (!peer.start()) return 1;
    testsupport::PeerLoop loop;
    loop.unknownIsError = true;
    return peer.run(
        {
            save("diploma-add", pfwalk::addDiploma),
            save("diploma-renumber", pfwalk::renumberDiploma),
            save("diploma-delete", pfwalk::deleteDiploma),
            save("post-add", pfwalk::addPostRecord),
            save("post-halve", pfwalk::halvePostRecord),
            save("post-delete", pfwalk::deletePostRecord),
            save("period-add", pfwalk::addPeriod),
            save("period-lengthen", pfwalk::lengthenPeriod),
            save("period-delete", pfwalk::deletePeriod),
            save("personal-details",
                 [] { return pfwalk::personalDetails() == recvprsnl::SaveResult::Written; }),
        },
        loop);
}
