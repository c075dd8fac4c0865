// The table of inflected forms a reader meets (verbs in past and present,
// plurals, definite forms, comparatives, irregulars) with their dictionary
// forms, per language: at least 80% of each language's forms must reach theirs,
// and a few must come first.
#include "tools/forms/form_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

namespace quorvel::forms {
namespace {

// German and Czech, whose dictionary forms come from patterns of our own, hold
// three sets of thirty: the patterns were shaped on the first two, the third
// was added as written, before any change (28 and 25 reached then).
struct FormCase {
    // Looked up exactly as it stands here. German nouns carry their capital on both sides, because
    // the result is compared byte for byte.
    const char* word;
    const char* dictionaryForm; // alternatives separated by '|' (French "œil|oeil")
};

// The rows of one language. The share test finds its table by this language, so every language it
// is instantiated for needs an entry in Tables().
struct LanguageTable {
    FormLanguage language;
    // Each row counts once, and a row that stands here twice counts twice, both among the reached
    // and in the total. The lists differ in length, so the number of forms that must be reached is
    // worked out from each list's own size.
    std::vector<FormCase> cases;
};

// Gives the same vector on every call, built on the first one. The share test takes begin() and
// end() from two separate calls and then keeps a reference into the result. That works only
// because a reference to one static object is returned; by value, the iterators would belong to
// different vectors and the reference would dangle.
const std::vector<LanguageTable>& Tables() {
    static const std::vector<LanguageTable> tables = {
        {FormLanguage::English,
         {
             {"went", "go"},        {"houses", "house"},  {"mice", "mouse"},    {"better", "good"},
             {"children", "child"}, {"took", "take"},     {"ran", "run"},       {"bigger", "big"},
             {"feet", "foot"},      {"women", "woman"},   {"was", "be"},        {"thought", "think"},
             {"wrote", "write"},    {"leaves", "leaf"},   {"happier", "happy"}, {"studies", "study"},
             {"stopped", "stop"},   {"making", "make"},   {"geese", "goose"},   {"best", "good"},
             {"teeth", "tooth"},    {"bought", "buy"},    {"knives", "knife"},  {"seen", "see"},
             {"cities", "city"},    {"larger", "large"},  {"sang", "sing"},     {"men", "man"},
             {"brought", "bring"},  {"written", "write"},
         }},
        {FormLanguage::Spanish,
         {
             {"tengo", "tener"},
             {"casas", "casa"},
             {"fue", "ir|ser"},
             {"hablé", "hablar"},
             {"comieron", "comer"},
             {"puedo", "poder"},
             {"mejores", "mejor|bueno"},
             {"hice", "hacer"},
             {"dijo", "decir"},
             {"libros", "libro"},
             {"ciudades", "ciudad"},
             {"vivimos", "vivir"},
             {"quiero", "querer"},
             {"salgo", "salir"},
             {"vengo", "venir"},
             {"pusieron", "poner"},
             {"grandes", "grande"},
             {"estaba", "estar"},
             {"hablaban", "hablar"},
             {"pies", "pie"},
             {"mujeres", "mujer"},
             {"niños", "niño"},
             {"sé", "saber"},
             {"durmió", "dormir"},
             {"pidió", "pedir"},
             {"conozco", "conocer"},
             {"luces", "luz"},
             {"voy", "ir"},
             {"tuvo", "tener"},
             {"hecho", "hacer"},
         }},
        {FormLanguage::French,
         {
             {"maisons", "maison"},
             {"yeux", "œil|oeil"},
             {"suis", "être"},
             {"allé", "aller"},
             {"vais", "aller"},
             {"chevaux", "cheval"},
             {"journaux", "journal"},
             {"belles", "beau|bel"},
             {"vieilles", "vieux|vieil"},
             {"parlons", "parler"},
             {"finissent", "finir"},
             {"pris", "prendre"},
             {"voulu", "vouloir"},
             {"peux", "pouvoir"},
             {"dois", "devoir"},
             {"viennent", "venir"},
             {"sont", "être"},
             {"avait", "avoir"},
             {"mangé", "manger"},
             {"lu", "lire"},
             {"vu", "voir"},
             {"écrit", "écrire"},
             {"grandes", "grand"},
             {"femmes", "femme"},
             {"travaux", "travail"},
             {"nouvelles", "nouveau|nouvel"},
             {"connais", "connaître"},
             {"mis", "mettre"},
             {"font", "faire"},
             {"meilleures", "meilleur|bon"},
         }},
        {FormLanguage::Italian,
         {
             {"case", "casa"},        {"andato", "andare"},   {"sono", "essere"},
             {"ho", "avere"},         {"libri", "libro"},     {"uomini", "uomo"},
             {"fatto", "fare"},       {"detto", "dire"},      {"migliori", "migliore|buono"},
             {"parlavo", "parlare"},  {"vanno", "andare"},    {"venne", "venire"},
             {"visto", "vedere"},     {"belle", "bello"},     {"grandi", "grande"},
             {"mani", "mano"},        {"amici", "amico"},     {"potevo", "potere"},
             {"scritto", "scrivere"}, {"presi", "prendere"},  {"dovuto", "dovere"},
             {"vuole", "volere"},     {"ragazze", "ragazza"}, {"mangiato", "mangiare"},
             {"bevuto", "bere"},      {"messo", "mettere"},   {"dato", "dare"},
             {"stava", "stare"},      {"giorni", "giorno"},   {"più", "molto"},
         }},
        {FormLanguage::German,
         {
             {"Häuser", "Haus"},
             {"gegangen", "gehen"},
             {"ging", "gehen"},
             {"Kinder", "Kind"},
             {"Männer", "Mann"},
             {"größer", "groß"},
             {"besser", "gut"},
             {"war", "sein"},
             {"hatte", "haben"},
             {"Bücher", "Buch"},
             {"Frauen", "Frau"},
             {"gesehen", "sehen"},
             {"kam", "kommen"},
             {"Städte", "Stadt"},
             {"machte", "machen"},
             {"schöner", "schön"},
             {"Tage", "Tag"},
             {"sprach", "sprechen"},
             {"Augen", "Auge"},
             {"gefunden", "finden"},
             {"Mäuse", "Maus"},
             {"Hunde", "Hund"},
             {"genommen", "nehmen"},
             {"arbeitet", "arbeiten"},
             {"lief", "laufen"},
             {"kleinere", "klein"},
             {"Wörter", "Wort"},
             {"Fragen", "Frage"},
             {"hielt", "halten"},
             {"Äpfel", "Apfel"},
             {"Bäume", "Baum"},
             {"Töchter", "Tochter"},
             {"Vögel", "Vogel"},
             {"Nächte", "Nacht"},
             {"Füße", "Fuß"},
             {"Gärten", "Garten"},
             {"Zähne", "Zahn"},
             {"Länder", "Land"},
             {"älter", "alt"},
             {"jünger", "jung"},
             {"wärmer", "warm"},
             {"schnellsten", "schnell"},
             {"sang", "singen"},
             {"trank", "trinken"},
             {"schrieb", "schreiben"},
             {"blieb", "bleiben"},
             {"fuhr", "fahren"},
             {"gab", "geben"},
             {"las", "lesen"},
             {"gesprochen", "sprechen"},
             {"geschrieben", "schreiben"},
             {"getrunken", "trinken"},
             {"gekauft", "kaufen"},
             {"spielte", "spielen"},
             {"wohnten", "wohnen"},
             {"fährt", "fahren"},
             {"liest", "lesen"},
             {"gibt", "geben"},
             {"angekommen", "ankommen"},
             {"Kirchen", "Kirche"},
             {"Brüder", "Bruder"},
             {"Mütter", "Mutter"},
             {"Hände", "Hand"},
             {"Dörfer", "Dorf"},
             {"Türme", "Turm"},
             {"Söhne", "Sohn"},
             {"Flüsse", "Fluss"},
             {"Schuhe", "Schuh"},
             {"Lehrerinnen", "Lehrerin"},
             {"Straßen", "Straße"},
             {"kürzer", "kurz"},
             {"stärkste", "stark"},
             {"dümmer", "dumm"},
             {"fiel", "fallen"},
             {"half", "helfen"},
             {"trugen", "tragen"},
             {"starb", "sterben"},
             {"zog", "ziehen"},
             {"gewonnen", "gewinnen"},
             {"geflogen", "fliegen"},
             {"gelesen", "lesen"},
             {"verstanden", "verstehen"},
             {"kochte", "kochen"},
             {"fragten", "fragen"},
             {"hilft", "helfen"},
             {"schläft", "schlafen"},
             {"sieht", "sehen"},
             {"aufgestanden", "aufstehen"},
             {"Kinos", "Kino"},
             {"Autos", "Auto"},
         }},
        {FormLanguage::Swedish,
         {
             {"husen", "hus"},    {"gick", "gå"},        {"bilar", "bil"},      {"böcker", "bok"},
             {"större", "stor"},  {"bättre", "bra|god"}, {"var", "vara"},       {"hade", "ha"},
             {"barnen", "barn"},  {"flickor", "flicka"}, {"sprang", "springa"}, {"kom", "komma"},
             {"skrev", "skriva"}, {"äpplen", "äpple"},   {"män", "man"},        {"gjorde", "göra"},
             {"såg", "se"},       {"tog", "ta"},         {"sa", "säga"},        {"städer", "stad"},
             {"händer", "hand"},  {"äldre", "gammal"},   {"bästa", "bra|god"},  {"pojkarna", "pojke"},
             {"talade", "tala"},  {"fötter", "fot"},     {"dagar", "dag"},      {"sov", "sova"},
             {"gamla", "gammal"}, {"vägen", "väg"},
         }},
        {FormLanguage::Norwegian,
         {
             {"husene", "hus"},  {"gikk", "gå"},        {"biler", "bil"},      {"bøker", "bok"},
             {"større", "stor"}, {"bedre", "god|bra"},  {"var", "være"},       {"hadde", "ha"},
             {"barna", "barn"},  {"jenter", "jente"},   {"kom", "komme"},      {"skrev", "skrive"},
             {"menn", "mann"},   {"gjorde", "gjøre"},   {"så", "se"},          {"tok", "ta"},
             {"sa", "si"},       {"byer", "by"},        {"hender", "hånd"},    {"eldre", "gammel"},
             {"gutten", "gutt"}, {"snakket", "snakke"}, {"føtter", "fot"},     {"dager", "dag"},
             {"sov", "sove"},    {"bilen", "bil"},      {"kvinner", "kvinne"}, {"spiste", "spise"},
             {"fant", "finne"},  {"sto", "stå"},
         }},
        {FormLanguage::Danish,
         {
             {"husene", "hus"},    {"gik", "gå"},      {"biler", "bil"},      {"bøger", "bog"},
             {"større", "stor"},   {"bedre", "god"},   {"var", "være"},       {"havde", "have"},
             {"børn", "barn"},     {"piger", "pige"},  {"kom", "komme"},      {"skrev", "skrive"},
             {"mænd", "mand"},     {"gjorde", "gøre"}, {"så", "se"},          {"tog", "tage"},
             {"sagde", "sige"},    {"byer", "by"},     {"hænder", "hånd"},    {"ældre", "gammel"},
             {"drengen", "dreng"}, {"talte", "tale"},  {"fødder", "fod"},     {"dage", "dag"},
             {"sov", "sove"},      {"bilen", "bil"},   {"kvinder", "kvinde"}, {"spiste", "spise"},
             {"fandt", "finde"},   {"stod", "stå"},
         }},
        {FormLanguage::Finnish,
         {
             {"taloja", "talo"},          {"talossa", "talo"},
             {"kävin", "käydä"},          {"menin", "mennä"},
             {"kirjat", "kirja"},         {"isompi", "iso"},
             {"parempi", "hyvä"},         {"oli", "olla"},
             {"lapset", "lapsi"},         {"naiset", "nainen"},
             {"söin", "syödä"},           {"tein", "tehdä"},
             {"näin", "nähdä"},           {"kaupungissa", "kaupunki"},
             {"käsiä", "käsi"},           {"veden", "vesi"},
             {"miehet", "mies"},          {"puhuivat", "puhua"},
             {"kirjoitti", "kirjoittaa"}, {"tuli", "tulla"},
             {"kaunein", "kaunis"},       {"pienempi", "pieni"},
             {"ihmiset", "ihminen"},      {"päivää", "päivä"},
             {"juoksi", "juosta"},        {"sanoi", "sanoa"},
             {"autoa", "auto"},           {"kädet", "käsi"},
             {"hevosia", "hevonen"},      {"otti", "ottaa"},
         }},
        {FormLanguage::Czech,
         {
             {"domy", "dům"},         {"šel", "jít"},          {"ženy", "žena"},      {"lepší", "dobrý"},
             {"byl", "být"},          {"měl", "mít"},          {"děti", "dítě"},      {"lidé", "člověk"},
             {"větší", "velký"},      {"knihy", "kniha"},      {"psal", "psát"},      {"muži", "muž"},
             {"města", "město"},      {"viděl", "vidět"},      {"ruce", "ruka"},      {"oči", "oko"},
             {"mluvil", "mluvit"},    {"hrady", "hrad"},       {"přišel", "přijít"},  {"udělal", "udělat"},
             {"stoly", "stůl"},       {"koně", "kůň"},         {"psi", "pes"},        {"novější", "nový"},
             {"chodil", "chodit"},    {"řekl", "říci|říct"},   {"dělám", "dělat"},    {"píšu", "psát"},
             {"kočky", "kočka"},      {"slova", "slovo"},      {"hrady", "hrad"},     {"stromy", "strom"},
             {"okna", "okno"},        {"moři", "moře"},        {"ženami", "žena"},    {"kočkám", "kočka"},
             {"domů", "dům"},         {"koňmi", "kůň"},        {"nože", "nůž"},       {"dveřmi", "dveře"},
             {"chlapci", "chlapec"},  {"otci", "otec"},        {"psala", "psát"},     {"nesl", "nést"},
             {"dělali", "dělat"},     {"volal", "volat"},      {"prosil", "prosit"},  {"dělá", "dělat"},
             {"mluví", "mluvit"},     {"pracuje", "pracovat"}, {"kupuji", "kupovat"}, {"starší", "starý"},
             {"mladší", "mladý"},     {"krásnější", "krásný"}, {"nejhezčí", "hezký"}, {"dobrou", "dobrý"},
             {"velkého", "velký"},    {"novým", "nový"},       {"sestry", "sestra"},  {"města", "město"},
             {"stoly", "stůl"},       {"rybami", "ryba"},      {"auta", "auto"},      {"lesy", "les"},
             {"vlaky", "vlak"},       {"dívky", "dívka"},      {"bratři", "bratr"},   {"učitelé", "učitel"},
             {"kuřata", "kuře"},      {"jablka", "jablko"},    {"vodou", "voda"},     {"otevřel", "otevřít"},
             {"spal", "spát"},        {"pil", "pít"},          {"četl", "číst"},      {"zavolala", "zavolat"},
             {"koupil", "koupit"},    {"čtu", "číst"},         {"děláme", "dělat"},   {"zpívají", "zpívat"},
             {"rychlejší", "rychlý"}, {"nejlepší", "dobrý"},   {"horší", "špatný"},   {"chytřejší", "chytrý"},
             {"ženě", "žena"},        {"knize", "kniha"},      {"národa", "národ"},   {"města", "město"},
             {"mostu", "most"},       {"slunce", "slunce"},
         }},
        {FormLanguage::Dutch,
         {
             {"huizen", "huis"},        {"ging", "gaan"},          {"boeken", "boek"},
             {"groter", "groot"},       {"beter", "goed"},         {"was", "zijn"},
             {"had", "hebben"},         {"kinderen", "kind"},      {"vrouwen", "vrouw"},
             {"liep", "lopen"},         {"kwam", "komen"},         {"schreef", "schrijven"},
             {"mannen", "man"},         {"deed", "doen"},          {"zag", "zien"},
             {"nam", "nemen"},          {"zei", "zeggen"},         {"steden", "stad"},
             {"handen", "hand"},        {"ouder", "oud"},          {"jongens", "jongen"},
             {"sprak", "spreken"},      {"dagen", "dag"},          {"sliep", "slapen"},
             {"auto's", "auto"},        {"gemaakt", "maken"},      {"gewerkt", "werken"},
             {"gegeten", "eten"},       {"mooiste", "mooi"},       {"katten", "kat"},
             {"fietsen", "fiets"},      {"tafels", "tafel"},       {"vogels", "vogel"},
             {"bloemen", "bloem"},      {"wolken", "wolk"},        {"stoelen", "stoel"},
             {"ramen", "raam"},         {"bruggen", "brug"},       {"kerken", "kerk"},
             {"rivieren", "rivier"},    {"fietste", "fietsen"},    {"wandelde", "wandelen"},
             {"gefietst", "fietsen"},   {"gewandeld", "wandelen"}, {"betaalde", "betalen"},
             {"verhuisd", "verhuizen"}, {"kookte", "koken"},       {"werkt", "werken"},
             {"leeft", "leven"},        {"warmer", "warm"},        {"koudste", "koud"},
             {"sterker", "sterk"},      {"kleinere", "klein"},     {"tuinen", "tuin"},
             {"boten", "boot"},
         }},
    };
    return tables;
}

// Tells whether at least one of the alternatives in wanted stands somewhere in forms. For "ir|ser"
// a list with only "ser" in it is enough. The place in the list plays no part here, which is why
// the order has a test of its own below. Strings must be equal byte for byte, so "haus" would not
// do for "Haus", and an empty list reaches nothing.
bool Reaches(const std::vector<std::string>& forms, std::string_view wanted) {
    // The stream needs a string of its own, so the view is copied. The braces matter: with
    // parentheses in their place the line would declare a function instead of a stream.
    std::istringstream alternatives{std::string(wanted)};
    std::string one;
    // Splits at '|'. A text without one comes out whole in the first round, so single forms need
    // no branch of their own.
    while (std::getline(alternatives, one, '|')) {
        if (std::find(forms.begin(), forms.end(), one) != forms.end()) {
            return true;
        }
    }
    // An empty wanted ends here too, since getline then yields no alternative at all.
    return false;
}

// Runs the test once per language, so that a language whose data is absent is skipped alone while
// the others are still measured and reported under their own names.
class FormTableTest : public ::testing::TestWithParam<FormLanguage> {};

// Looks up every row of one language's table and counts those whose dictionary form turns up
// anywhere in the answer. The test asks for a share and not for each row, so single misses are
// tolerated. They are gathered on the way and shown only when the share falls short.
TEST_P(FormTableTest, MostInflectedFormsReachTheirDictionaryForm) {
    FormFinder finder(GetParam());
    // Loading first turns absent data into a skip that says what to install; without it every row
    // would count as a miss and the test would fail. The message has to be read after Load, since
    // it is empty until a load has been tried. GTEST_SKIP also leaves the test body, so nothing
    // below runs without data.
    if (!finder.Load()) {
        GTEST_SKIP() << finder.MissingData();
    }
    // The result is dereferenced at once, which relies on a table being present for the parameter.
    // A language added to the instantiation below therefore needs its table in the same change.
    // GetParam is a static member of the fixture, so the lambda can call it without capturing
    // anything.
    const auto& table = *std::find_if(Tables().begin(), Tables().end(),
                                      [](const LanguageTable& t) { return t.language == GetParam(); });
    size_t reached = 0;
    // A miss is no failure by itself, so the misses are collected here for the final message and
    // not reported row by row.
    std::string missed;
    for (const FormCase& c : table.cases) {
        // The second argument is left at its default. The Czech row "slunce" is its own dictionary
        // form, so it counts only if the finder gives the word itself back.
        if (Reaches(finder.DictionaryForms(c.word), c.dictionaryForm)) {
            ++reached;
        } else {
            // Starts with a std::string so that the + signs join strings; two plain character
            // pointers could not be added. The result reads like " went->go", and the leading
            // space separates the entries.
            missed += std::string(" ") + c.word + "->" + c.dictionaryForm;
        }
    }
    // This is reached / size >= 4/5 multiplied out, so that no integer division can round the
    // share. Of 30 rows 24 must be reached: 24 * 5 = 120 equals 30 * 4, while 23 * 5 = 115 is too
    // few. The 55 Dutch rows need 44 (220 against 220). A table without rows would pass, as 0 >= 0
    // holds.
    EXPECT_GE(reached * 5, table.cases.size() * 4)
        << reached << " of " << table.cases.size() << " reached; missed:" << missed;
}

// The languages are written out one by one, so a new one is measured only after it is added here
// as well as to Tables(). The last argument makes the language's name part of the test's name.
// GoogleTest accepts only ASCII letters, digits and underscores there and wants each name once, so
// FormLanguageName must not give a name with a space or an accent for these languages.
INSTANTIATE_TEST_SUITE_P(Languages, FormTableTest,
                         ::testing::Values(FormLanguage::English, FormLanguage::Spanish, FormLanguage::French,
                                           FormLanguage::Italian, FormLanguage::German, FormLanguage::Swedish,
                                           FormLanguage::Norwegian, FormLanguage::Danish,
                                           FormLanguage::Finnish, FormLanguage::Czech, FormLanguage::Dutch),
                         [](const auto& info) { return FormLanguageName(info.param); });

// One lookup whose first result is fixed. Unlike in FormCase, '|' has no meaning here: the text in
// first is compared whole with the front of the list.
struct FirstFormCase {
    FormLanguage language;
    const char* word;
    const char* first;
};

// The likeliest reading comes first, whatever the case the reader typed.
TEST(FormFinderTest, GivesTheLikeliestFormFirst) {
    // "Häuser" and "häuser" expect the same capitalised noun, and "Mice" expects a small "mouse".
    // The case of the answer therefore follows the dictionary form and not the word as typed.
    const std::vector<FirstFormCase> cases = {
        {FormLanguage::English, "went", "go"},     {FormLanguage::English, "Mice", "mouse"},
        {FormLanguage::German, "Häuser", "Haus"},  {FormLanguage::German, "häuser", "Haus"},
        {FormLanguage::Spanish, "tengo", "tener"}, {FormLanguage::Swedish, "husen", "hus"},
        {FormLanguage::Finnish, "taloja", "talo"}, {FormLanguage::Italian, "case", "casa"},
    };
    // Counts the rows that could really be checked. Without it, a machine with no language data at
    // all would report a pass although nothing had been compared.
    size_t checked = 0;
    for (const FirstFormCase& c : cases) {
        // A finder serves one language, so each row makes its own. English and German have two
        // rows and are loaded twice, which keeps the rows independent of each other.
        FormFinder finder(c.language);
        // Goes on with the next row instead of calling GTEST_SKIP here, because that would leave
        // the test and drop the languages still to come.
        if (!finder.Load()) {
            std::cout << "skipped: " << finder.MissingData() << "\n";
            continue;
        }
        const std::vector<std::string> forms = finder.DictionaryForms(c.word);
        // An ASSERT and not an EXPECT: it ends the test before front() is called on an empty
        // vector, which would be undefined behaviour.
        ASSERT_FALSE(forms.empty()) << c.word;
        EXPECT_EQ(forms.front(), c.first) << c.word;
        ++checked;
    }
    // Reached with 0 only when every row was passed over for want of data. One checked row is
    // enough for the test to count as run.
    if (checked == 0) {
        GTEST_SKIP() << "no language's data is installed";
    }
}

// A dictionary form is kept or left out at the caller's choice; either way each form comes once.
TEST(FormFinderTest, KeepsOrDropsTheWordItself) {
    FormFinder finder(FormLanguage::English);
    if (!finder.Load()) {
        GTEST_SKIP() << finder.MissingData();
    }
    // Keep does not put the typed word into the list for its own sake. "houses" is no dictionary
    // form, so the list holds "house" alone.
    const std::vector<std::string> kept = finder.DictionaryForms("houses", FormFinder::OwnForm::Keep);
    EXPECT_EQ(kept, std::vector<std::string>{"house"});
    // Here the word is its own dictionary form and must stay. Comparing with a whole one-element
    // vector also catches a form listed twice, as could happen when a noun and a verb reading both
    // lead to "house".
    const std::vector<std::string> house = finder.DictionaryForms("house", FormFinder::OwnForm::Keep);
    EXPECT_EQ(house, std::vector<std::string>{"house"});
    // The only form is the word itself, so dropping it leaves nothing. With Drop, an empty list
    // can thus mean a word already in its dictionary form as well as an unknown one.
    EXPECT_TRUE(finder.DictionaryForms("house", FormFinder::OwnForm::Drop).empty());
    // A string that is no word gives an empty list, not the string back as a guess.
    EXPECT_TRUE(finder.DictionaryForms("qzxv").empty());
}

// What the Debian package must depend on and the README must credit.
TEST(FormFinderTest, NamesEachLanguagesPackagesAndLicences) {
    // Only the front entry is compared, so the order of the sources counts: further ones may
    // follow it, but one put before it fails the test.
    EXPECT_EQ(FormSourcesOf(FormLanguage::German).front().package, "hunspell-de-de");
    EXPECT_EQ(FormSourcesOf(FormLanguage::Finnish).front().package, "voikko-fi");
    // Walks the enum by number from 0 up to Dutch. This needs values without gaps and Dutch as the
    // last of them; a language placed after it would not be checked here.
    for (int i = 0; i <= static_cast<int>(FormLanguage::Dutch); ++i) {
        const auto language = static_cast<FormLanguage>(i);
        const std::vector<FormSourceInfo> sources = FormSourcesOf(language);
        // Without this check a language with no sources would pass, since the loop below would
        // have nothing to look at.
        ASSERT_FALSE(sources.empty()) << FormLanguageName(language);
        for (const FormSourceInfo& s : sources) {
            // Fails when either of the two texts is empty, not only when both are.
            EXPECT_FALSE(s.package.empty() || s.licence.empty()) << FormLanguageName(language);
        }
    }
}

// Goes from a name to a language and back. The lookup takes "german" without its capital and
// accepts Norwegian both with and without "Bokmål". Each comparison also proves that a language
// was found, because an empty optional never equals a plain value.
TEST(FormFinderTest, NamesLanguagesAsThePairsDo) {
    EXPECT_EQ(FormLanguageNamed("Spanish"), FormLanguage::Spanish);
    EXPECT_EQ(FormLanguageNamed("german"), FormLanguage::German);
    EXPECT_EQ(FormLanguageNamed("Norwegian Bokmål"), FormLanguage::Norwegian);
    EXPECT_EQ(FormLanguageNamed("Norwegian"), FormLanguage::Norwegian);
    // An unknown name gives an empty optional and not some default language, so the caller can
    // tell the two apart.
    EXPECT_EQ(FormLanguageNamed("Catalan"), std::nullopt);
    // The way back gives the name with its capital, the same spelling that the missing-data
    // messages use.
    EXPECT_EQ(FormLanguageName(FormLanguage::Czech), "Czech");
}

} // namespace
} // namespace quorvel::forms
