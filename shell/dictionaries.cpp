/*
 * Holds the label tables behind the numeric codes and converts between the two. Each table is
 * wrapped by a LabelArray that only points at it, so no text is copied until a QString is asked
 * for. Both label() and code() shift by one between the zero-based table and the one-based code.
 * LabelArrays() gathers the wrappers, and the lookup by name and the publishing in CommonSpr both
 * walk that list, so a wrapper left out of it would still convert codes but be invisible to those
 * two.
 */
#include "shell/dictionaries.h"

#include "platform/data/variables.h"

namespace {

// Register and personal details.
constexpr const char* kVidOkl[] = {
    "основной",
    "внутреннее совместительство",
    "внешнее совместительство",
    "совмещение",
};
// Codes 4 to 6 split the day hospitals by place. Code 7 is an explicit answer of "undefined",
// distinct from 0, for which label() gives an empty text.
constexpr const char* kVidOtd[] = {
    "Амбулаторная медицинская помощь",
    "Стационарная медицинская помощь",
    "Скорая медицинская помощь",
    "Дневные стационары: в амбулаторно-поликлиническом учреждении",
    "Дневные стационары: в больничном учреждении",
    "Дневные стационары: на дому",
    "Не определено",
};
// The "undefined" entry is 6 here, 7 in kVidOtd and 5 in kVidMp, so its code cannot be carried
// from one list to another.
constexpr const char* kVidStruct[] = {
    "Амбулатория", "ФАП", "Участковая больница", "Районная больница", "ЦРБ", "Не определено",
};
// Emergency care is 3 both here and in kVidOtd, but the lists part after that: 4 is rehabilitation
// here and an outpatient day hospital there.
constexpr const char* kVidMp[] = {
    "Первичная медико-санитарная помощь",
    "Специализированная медицинская помощь",
    "Скорая медицинская помощь",
    "Реабилитационная медицинская помощь",
    "Не определено",
};
// The codes do not rank the categories: первая is 1, вторая 2 and высшая 3, so comparing them as
// numbers gives no order of merit.
constexpr const char* kKateg[] = {
    "первая",
    "вторая",
    "высшая",
};
// The reverse order of kVidUchStpFrmr, where Доктор наук is 1. Moving a degree between the two
// lists has to go through the text, not the number.
constexpr const char* kUchStep[] = {
    "Кандидат наук",
    "Доктор наук",
};
// The figures belong to the text that code() compares: "1.5" with a point matches, while "1,5"
// with a comma gives 0.
constexpr const char* kStatusLrv[] = {
    "Отпуск (больничный) по беременности и родам",
    "Отпуск по уходу за ребенком 1.5 лет",
    "Отпуск по уходу за ребенком 3 года",
    "Долговременный отпуск (больничный)",
};
// shell::StrVrach tests for code 1 by number, so the doctor entry has to stay first. The Фельдшер
// entries are not contiguous: they take 4 to 7 and 10 to 15, with the nurses at 8 and 9, so a
// plain range test would catch the wrong posts.
constexpr const char* kUtochDol[] = {
    "Врач (высшее медицинское образование)",
    "Средний медперсонал (среднее медицинское образование)",
    "Прочие",
    "Фельдшер (терапевтический прием)",
    "Фельдшер (офтальмологический прием)",
    "Фельдшер (дерматовенерологический прием)",
    "Фельдшер в учебном заведении",
    "Медсестра в учебном заведении",
    "Медсестра в детском саду",
    "Фельдшер (хирургический прием)",
    "Фельдшер (педиатрический прием)",
    "Фельдшер (наркологический прием)",
    "Фельдшер (оториноларингологический прием)",
    "Фельдшер (прочие)",
    "Фельдшер (психиатрический прием)",
};
// The seventh label contains the sign № and a form number; a text written with N in place of №
// finds no code.
constexpr const char* kVidPasp[] = {
    "Паспорт гражданина РФ",
    "Паспорт иностранного гражданина",
    "Вид на жительство иностранного гражданина",
    "Вид на жительство, выдаваемое лицу без гражданства",
    "Удостоверение беженца",
    "Свидетельство о предоставлении временного убежища на территории РФ",
    "Временное удостоверение личности гражданина РФ (форма № 2П)",
    "Иные документы",
};
constexpr const char* kVoinObyz[] = {
    "Военнослужащий", "Военнообязанный", "Невоеннообязанный", "Призывник", "Служащий таможенных органов",
};
// The catch-all Другие причины is 5, not the last entry: the move from another country follows it
// as 6.
constexpr const char* kPrichLpu[] = {
    "Окончание учебного заведения",
    "Переход из другой медицинской организации",
    "Переход из другого ведомства (вкл. частные)",
    "Переезд из другой области",
    "Другие причины",
    "Переезд из другой страны",
};
// Dual citizenship has its own code, so a test that means every Russian citizen has to accept both
// 1 and 2.
constexpr const char* kVidGragdFrmr[] = {
    "Гражданин Российской Федерации",
    "Гражданин Российской Федерации и иностранного государства (двойное гражданство)",
    "Иностранный гражданин",
    "Лицо без гражданства",
};
// Врачи is 2, the number shell::StrVrach compares with the status read from rDol. A label inserted
// before it would break that pairing.
constexpr const char* kStatusDol[] = {
    "Администрация", "Врачи", "Средний медперсонал", "Провизоры", "Фармацевты", "Прочие",
};
// Same labels in the same order as kStatusDol, so a number means the same in both lists as long as
// they are changed together.
constexpr const char* kStatusSpec[] = {
    "Администрация", "Врачи", "Средний медперсонал", "Провизоры", "Фармацевты", "Прочие",
};
// Personal file in the federal register's form.
constexpr const char* kVidAdresFrmr[] = {
    "Адрес постоянной регистрации",
    "Адрес фактического проживания",
};
constexpr const char* kVidMestoObrFrmr[] = {
    "Россия/РСФСР",
    "Республики Союза ССР",
    "Иностранное государство",
};
// Codes run along the rows, not down the columns: Армянская ССР is 2, Киргизская ССР 6 and
// Эстонская ССР 14.
constexpr const char* kVidRespublic[] = {
    "Азербайджанская ССР", "Армянская ССР",  "Белорусская ССР", "Грузинская ССР", "Казахская ССР",
    "Киргизская ССР",      "Латвийская ССР", "Литовская ССР",   "Молдавская ССР", "Таджикская ССР",
    "Туркменская ССР",     "Узбекская ССР",  "Украинская ССР",  "Эстонская ССР",
};
// The codes do not rise with the level: the unfinished forms are 5 and 6, after the completed ones
// at 1 to 4, so "2 or more" does not mean completed higher education.
constexpr const char* kUrovenObrFrmr[] = {
    "Среднее профессиональное",
    "Высшее - бакалавариат",
    "Высшее - магистратура",
    "Высшее - специалитет",
    "Незаконченное среднее профессиональное",
    "Незаконченное высшее профессиональное",
};
// Not a yes/no flag: 2 and 3 are both forms of "no", so a test for nonzero would take them for
// "yes".
constexpr const char* kVidPriznInostrObrFrmr[] = {
    "Да",
    "Нет, но требуется",
    "Не требуется",
};
constexpr const char* kVidPosleVuzFrmr[] = {
    "Интернатура",
    "Ординатура",
    "Аспирантура",
    "Докторантура",
};
constexpr const char* kVidUchStpFrmr[] = {
    "Доктор наук",
    "Кандидат наук",
};
constexpr const char* kVidAkkredFrmr[] = {
    "Первичная аккредитация",
    "Первичная специализированная аккредитация",
    "Периодическая аккредитация",
};
// There are 84 labels, and matching is exact down to the dash: Врач – детский хирург (60) has a
// spaced en dash, Врач - пластический хирург (42) a hyphen. Unifying the dashes here would stop
// texts in the present spelling from being found. Similar titles are separate entries:
// Врач-педиатр участковый is 2, Врач-педиатр 23.
constexpr const char* kVidProfStandAkkred[] = {
    "Врач-лечебник (врач-терапевт участковый)",
    "Врач-педиатр участковый",
    "Специалист в области медико-профилактического дела",
    "Врач-биофизик",
    "Врач-стоматолог",
    "Провизор",
    "Врач-кибернетик",
    "Врач-биохимик",
    "Медицинская сестра",
    "Фельдшер",
    "Фармацевт",
    "Акушерка",
    "Специалист по медицинскому массажу",
    "Зубной техник",
    "Гигиенист стоматологический",
    "Оптик",
    "Специалист клинической лабораторной диагностики со средним медицинским образованием",
    "Специалист по медико-профилактическому делу со средним медицинским образованием",
    "Врач-кардиолог",
    "Врач-невролог",
    "Врач-онколог",
    "Врач-терапевт",
    "Врач-педиатр",
    "Врач общей практики (семейный врач)",
    "Врач-генетик",
    "Врач-гериатр",
    "Врач-дерматовенеролог",
    "Врач-инфекционист",
    "Врач – клинический фармаколог",
    "Специалист по медико-социальной экспертизе",
    "Врач-нефролог",
    "Врач-пульмонолог",
    "Врач-ревматолог",
    "Врач скорой медицинской помощи",
    "Специалист по медицинской реабилитации",
    "Врач-фтизиатр",
    "Врач-эндокринолог",
    "Врач-колопроктолог",
    "Врач-нейрохирург",
    "Врач-оториноларинголог",
    "Врач-офтальмолог",
    "Врач - пластический хирург",
    "Врач по рентгенэндоваскулярным диагностике и лечению",
    "Врач – сердечно-сосудистый хирург",
    "Врач – торакальный хирург",
    "Врач – травматолог-ортопед",
    "Врач-хирург",
    "Врач-уролог",
    "Врач – челюстно-лицевой хирург",
    "Специалист в области организации здравоохранения и общественного здоровья",
    "Врач – анестезиолог-реаниматолог",
    "Врач-токсиколог",
    "Специалист в области клинической лабораторной диагностики",
    "Врач-патологоанатом",
    "Врач-рентгенолог",
    "Врач – судебно-медицинский эксперт",
    "Врач ультразвуковой диагностики",
    "Врач функциональной диагностики",
    "Врач – детский кардиолог",
    "Врач – детский хирург",
    "Врач – детский эндокринолог",
    "Врач-неонатолог",
    "Врач – аллерголог-иммунолог",
    "Врач-гастроэнтеролог",
    "Врач-гематолог",
    "Специалист в области управления фармацевтической деятельностью",
    "Провизор-аналитик",
    "Специалист по организации сестринского дела",
    "Младший медицинский персонал",
    "Специалист в области слухопротезирования (сурдоакустик)",
    "Специалист по изготовлению медицинской оптики",
    "Специалист по промышленной фармации в области исследований лекарственных средств",
    "Специалист по валидации (квалификации) фармацевтического производства",
    "Специалист по промышленной фармации в области контроля качества лекарственных средств",
    "Специалист по промышленной фармации в области обеспечения качества лекарственных средств",
    "Специалист по промышленной фармации в области производства лекарственных средств",
    "Врач по паллиативной медицинской помощи",
    "Медицинская сестра по реабилитации",
    "Медицинская сестра - анестезист",
    "Рентгенолаборант",
    "Специалист в области лабораторной диагностики со средним медицинским образованием",
    "Специалист по судебно-медицинской экспертизе со средним медицинским образованием",
    "Специалист по оказанию медицинской помощи несовершеннолетним обучающимся в образовательных организациях",
    "Медицинская сестра / медицинский брат",
};
constexpr const char* kVidDopProfObrFrmr[] = {
    "Повышение квалификации",
    "Стажировка",
    "Профессиональная переподготовка",
};
constexpr const char* kVidEndLichDeloFrmr[] = {
    "Перевод",
    "Увольнение",
};
constexpr const char* kProfKursFrmr[] = {
    "Санитар",
    "Младшая медицинская сестра по уходу за больными",
    "Медицинский регистратор",
    "Медицинский дезинфектор",
    "Медицинская сестра детских яслей",
    "Медицинская сестра красного креста и красного полумесяца",
};
// These labels are in lower case and code() respects case: "иные причины" gives 6, "Иные причины"
// gives 0.
constexpr const char* kPrichNeIspolFrmr[] = {
    "отпуск по беременности и родам",         "отпуск по уходу за ребенком",
    "отпуск без сохранения заработной платы", "дополнительное профессиональное образование",
    "временная нетрудоспособность",           "иные причины",
};
// The fifth label ends with a blank. label(5) and labels() return it with that blank, while code()
// drops it before comparing, so the text still maps back to 5.
constexpr const char* kPrichRastorgFrmr[] = {
    "По медицинским противопоказаниям к работе",
    "Уход за родственником с признанной инвалидностью",
    "В связи с военной службой супруга (супруги)",
    "Уход за родственником в качестве опекуна",
    "В связи с признанием инвалидности I-II группы ",
    "Уход за ребенком до 3 лет",
    "В связи с беременностью и родами",
    "В связи с длительной временной нетрудоспособностью",
};
// The older personal file.
constexpr const char* kVidObraz[] = {
    "Высшее образование",
    "Среднее образование",
};
// Same order as kVidPosleVuzFrmr, and kUchStart repeats the first three entries, so codes 1 to 3
// agree across the three lists.
constexpr const char* kVidPosle[] = {
    "Интернатура",
    "Ординатура",
    "Аспирантура",
    "Докторантура",
};
// Grouped by science, not by degree: 1 and 2 are medical, 3 and 4 biological, with the candidate
// before the doctor in each pair.
constexpr const char* kUchStepFed[] = {
    "Кандидат медицинских наук",
    "Доктор медицинских наук",
    "Кандидат биологических наук",
    "Доктор биологических наук",
};
// The order differs from kVidOkl: Совмещение is 2 here and 4 there, the internal second job 3 here
// and 2 there. A code taken over unchanged would name another kind of employment.
constexpr const char* kVidOklFed[] = {
    "Основная должность",
    "Совмещение",
    "Совместительство (внутреннее)",
    "Совместительство (внешнее)",
};
constexpr const char* kVidStart[] = {
    "Приём на работу (другое)",
    "Перевод на другую должность",
    "Уход в декретный отпуск",
    "Уход в отпуск по уходу за ребенком",
    "После окончания интернатуры, ординатуры или аспирантуры в образовательной организации",
    "Приём на работу из медицинской организации данного субъекта Российской Федерации",
    "Приём на работу из другого субъекта Российской Федерации",
    "Приём на работу из другой страны",
};
// Codes run left to right, then down: Другое is 2 and Увольнение по собственному желанию 3. The
// sixth label spells ребёнком with ё, while kVidStart has ребенком with е; code() treats them as
// different letters, so each list needs its own spelling.
constexpr const char* kVidEnd[] = {
    "Перевод на другую должность",        "Другое",
    "Увольнение по собственному желанию", "Окончание трудового договора",
    "Выход из декретного отпуска",        "Выход из отпуска по уходу за ребёнком",
    "Выход на пенсию по возрасту",        "Выход на пенсию по инвалидности",
    "Увольнение в связи со смертью",      "Выбытие в другой субъект Российской Федерации",
    "Выбытие на работу в другую страну",  "Выбытие в другую медицинскую организацию данного субъекта РФ",
};
constexpr const char* kUchStart[] = {
    "Интернатура",
    "Ординатура",
    "Аспирантура",
};

}  // namespace

// The range test comes first because the span is indexed unchecked. In aKateg, label(3) gives
// высшая, while label(4), label(0) and negative codes give an empty text.
QString LabelArray::label(int code) const {
    if (code < 1 || code > size()) return QString();
    return QString::fromUtf8(labels_[code - 1]);
}

// Compares from the first label on and stops at the first match, so if a table held the same label
// twice, the lower code would win.
int LabelArray::code(const QString& text) const {
    // Blanks are trimmed, nothing else: a tab or a line break is part of the text and matches no
    // label.
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == u' ') ++b;
    while (e > b && text.at(e - 1) == u' ') --e;
    // For a text of blanks only, b reaches e and this is empty.
    const QString t = text.mid(b, e - b);
    if (t.isEmpty()) return 0;
    for (int i = 0; i < size(); ++i) {
        // Only the label's end is trimmed; a leading blank in a table entry would make it
        // unmatchable, because the text has lost its own.
        QString l = QString::fromUtf8(labels_[i]);
        while (l.endsWith(u' ')) l.chop(1);
        if (l == t) return i + 1;
    }
    // An unknown text gives the same 0 as a blank one, so a caller that must tell a wrong entry
    // from a missing one has to test the text itself.
    return 0;
}

// Index 0 of the result holds code 1, so a list row converts to a code by adding one; there is no
// row for code 0.
QStringList LabelArray::labels() const {
    QStringList r;
    r.reserve(size());
    for (const char* l : labels_) r << QString::fromUtf8(l);
    return r;
}

// constinit makes the compiler refuse any initialiser that would have to run at start-up, so these
// objects are usable even from other static initialisers. The extern declarations in the header
// give these const objects external linkage. The quoted name is the one CommonSpr publishes and
// FindLabelArray matches, so it has to follow the variable's name.
constinit const LabelArray aVidOkl{"aVidOkl", kVidOkl};
constinit const LabelArray aVidOtd{"aVidOtd", kVidOtd};
constinit const LabelArray aVidStruct{"aVidStruct", kVidStruct};
constinit const LabelArray aVidMp{"aVidMp", kVidMp};
constinit const LabelArray aKateg{"aKateg", kKateg};
constinit const LabelArray aUchStep{"aUchStep", kUchStep};
constinit const LabelArray aStatusLrv{"aStatusLrv", kStatusLrv};
constinit const LabelArray aUtochDol{"aUtochDol", kUtochDol};
constinit const LabelArray aVidPasp{"aVidPasp", kVidPasp};
constinit const LabelArray aVoinObyz{"aVoinObyz", kVoinObyz};
constinit const LabelArray aPrichLpu{"aPrichLpu", kPrichLpu};
constinit const LabelArray aVidGragdFrmr{"aVidGragdFrmr", kVidGragdFrmr};
constinit const LabelArray aStatusDol{"aStatusDol", kStatusDol};
constinit const LabelArray aStatusSpec{"aStatusSpec", kStatusSpec};
constinit const LabelArray aVidAdresFrmr{"aVidAdresFrmr", kVidAdresFrmr};
constinit const LabelArray aVidMestoObrFrmr{"aVidMestoObrFrmr", kVidMestoObrFrmr};
constinit const LabelArray aVidRespublic{"aVidRespublic", kVidRespublic};
constinit const LabelArray aUrovenObrFrmr{"aUrovenObrFrmr", kUrovenObrFrmr};
constinit const LabelArray aVidPriznInostrObrFrmr{"aVidPriznInostrObrFrmr", kVidPriznInostrObrFrmr};
constinit const LabelArray aVidPosleVuzFrmr{"aVidPosleVuzFrmr", kVidPosleVuzFrmr};
constinit const LabelArray aVidUchStpFrmr{"aVidUchStpFrmr", kVidUchStpFrmr};
constinit const LabelArray aVidAkkredFrmr{"aVidAkkredFrmr", kVidAkkredFrmr};
constinit const LabelArray aVidProfStandAkkred{"aVidProfStandAkkred", kVidProfStandAkkred};
constinit const LabelArray aVidDopProfObrFrmr{"aVidDopProfObrFrmr", kVidDopProfObrFrmr};
constinit const LabelArray aVidEndLichDeloFrmr{"aVidEndLichDeloFrmr", kVidEndLichDeloFrmr};
constinit const LabelArray aProfKursFrmr{"aProfKursFrmr", kProfKursFrmr};
constinit const LabelArray aPrichNeIspolFrmr{"aPrichNeIspolFrmr", kPrichNeIspolFrmr};
constinit const LabelArray aPrichRastorgFrmr{"aPrichRastorgFrmr", kPrichRastorgFrmr};
constinit const LabelArray aVidObraz{"aVidObraz", kVidObraz};
constinit const LabelArray aVidPosle{"aVidPosle", kVidPosle};
constinit const LabelArray aUchStepFed{"aUchStepFed", kUchStepFed};
constinit const LabelArray aVidOklFed{"aVidOklFed", kVidOklFed};
constinit const LabelArray aVidStart{"aVidStart", kVidStart};
constinit const LabelArray aVidEnd{"aVidEnd", kVidEnd};
constinit const LabelArray aUchStart{"aUchStart", kUchStart};

const std::vector<const LabelArray*>& LabelArrays() {
    // Built on the first call and then shared. It holds addresses of the global objects above, so
    // nothing here is owned or freed.
    static const std::vector<const LabelArray*> all = {&aVidOkl,
                                                       &aVidOtd,
                                                       &aVidStruct,
                                                       &aVidMp,
                                                       &aKateg,
                                                       &aUchStep,
                                                       &aStatusLrv,
                                                       &aUtochDol,
                                                       &aVidPasp,
                                                       &aVoinObyz,
                                                       &aPrichLpu,
                                                       &aVidGragdFrmr,
                                                       &aStatusDol,
                                                       &aStatusSpec,
                                                       &aVidAdresFrmr,
                                                       &aVidMestoObrFrmr,
                                                       &aVidRespublic,
                                                       &aUrovenObrFrmr,
                                                       &aVidPriznInostrObrFrmr,
                                                       &aVidPosleVuzFrmr,
                                                       &aVidUchStpFrmr,
                                                       &aVidAkkredFrmr,
                                                       &aVidProfStandAkkred,
                                                       &aVidDopProfObrFrmr,
                                                       &aVidEndLichDeloFrmr,
                                                       &aProfKursFrmr,
                                                       &aPrichNeIspolFrmr,
                                                       &aPrichRastorgFrmr,
                                                       &aVidObraz,
                                                       &aVidPosle,
                                                       &aUchStepFed,
                                                       &aVidOklFed,
                                                       &aVidStart,
                                                       &aVidEnd,
                                                       &aUchStart};
    return all;
}

// Returns nullptr for an unknown name, so the result has to be tested before use.
const LabelArray* FindLabelArray(const QString& name) {
    for (const LabelArray* a : LabelArrays())
        if (a->name().compare(name, Qt::CaseInsensitive) == 0) return a;
    return nullptr;
}

// Copies the labels in table order, so code n ends up as element n counted from 1. A trailing
// blank in a label is copied too.
void CommonSpr(data::Variables& variables) {
    for (const LabelArray* a : LabelArrays()) {
        std::vector<core::Value> elements;
        elements.reserve(a->size());
        for (const QString& l : a->labels()) elements.emplace_back(l);
        // The vector is made anew for each array, so handing its contents over here leaves nothing
        // behind for the next round.
        variables.setArray(a->name(), std::move(elements));
    }
}
