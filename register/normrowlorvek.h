#pragma once
// What every written row of Lorvek keeps, whatever the user left in the working copy: a value
// that only means something under a condition is emptied when the condition does not hold.
// Pure: the editors call it on their working copy before it is written.
//
// - rows of a kind other than 1 and 3 carry no personal details and no sex (the identity
//   document's kind and the country of citizenship stay as the save has always left them);
// - eDateLrv, cPrichina, NoDelUpg only on an excluded row; DateSmerti only with reason 5;
// - DateStatus only with a status; Stav 0 for the statuses 2 and 3; ChislNas only on a
//   district-service doctor post (post group 1, staff group 2) without a status;
// - DtVidProdl, SeriaSert, NomerSert, RegNomSert only with OkSertif; DateKateg only with a
//   category; UchebDop only for the institutions 4709, 4710, 4711 (typed by hand).
#include "register/lorvekrow.h"
#include "register/rules/context.h"

// The row with the invariants applied; `post` is the row's post as rDol gives it.
LorvekRow NormRowLorvek(const LorvekRow& row, const lorvekrules::PostValues& post);
