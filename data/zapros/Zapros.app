* Запрос центра: дата ординатуры (интернатуры) раньше даты диплома
* невозможна. Такие даты очищаются, чтобы их занесли заново.
SELECT Lorvek
KolIspr = 0
SCAN FOR .NOT. EMPTY(DateDopObr) .AND. .NOT. EMPTY(DateDipl) .AND. ;
         DateDopObr < DateDipl
   REPLACE DateDopObr WITH {}
   KolIspr = KolIspr + 1
ENDSCAN
IF KolIspr > 0
   MESSAGE "Очищена дата ординатуры (интернатуры) в строках: " + ALLTRIM(STR(KolIspr))
ELSE
   MESSAGE "Строк с датой ординатуры раньше даты диплома нет."
ENDIF
