// The maker's model range as the upgrader knows it: display names and the rows that
// recognise a model from the name of its MIDI port, for the ordinary catalogue and for
// the target-device catalogue. Included by tarvo_core_product.cpp only.

namespace tarvo
{
namespace
{

/** One display name. */
struct NameRow
{
    int pid;
    char name[24];
};

/** One recognition row: one pattern, or two alternative ones, and the id a match yields.
    Patterns are lower case; `*` is any run of characters, `?` one character, and a
    pattern has to match the whole (lower-cased, trimmed) port name. */
struct RecognitionRow
{
    char pattern[24];
    char alternative[24];
    int pid;
};

constexpr int noProduct = 2000;

//==============================================================================
const NameRow ordinaryNames[] =
{
    { 26,   "Tarvo Kesto 25" },
    { 49,   "Tarvo Kesto 49" },
    { 79,   "Tarvo Pulsa" },
    { 81,   "Tarvo Kesto 61" },
    { 89,   "Tarvo Pulsa Mini" },
    { 94,   "Tarvo Vanta Pro" },
    { 101,  "Tarvo Lumo 25" },
    { 102,  "Tarvo Lumo 37" },
    { 103,  "Tarvo Lumo 49" },
    { 104,  "Tarvo Lumo 61" },
    { 108,  "Tarvo Sirra" },
    { 109,  "Tarvo Sirra XL" },
    { 110,  "Tarvo Orvik 1" },
    { 111,  "Tarvo Orvik 2" },
    { 112,  "Tarvo Orvik 3" },
    { 113,  "Tarvo Orvik 4" },
    { 114,  "Tarvo Orvik 5" },
    { 117,  "Tarvo Halma" },
    { 118,  "Tarvo Halma X" },
    { 125,  "Tarvo Lumo 88" },
    { 126,  "Tarvo Orvik Mini" },
    { 130,  "Tarvo Vanta" },
    { 133,  "Tarvo Mira 25" },
    { 134,  "Tarvo Mira 32" },
    { 135,  "Tarvo Mira 49" },
    { 136,  "Tarvo Mira 61" },
    { 137,  "Tarvo Mira 88" },
    { 141,  "Tarvo Teppo" },
    { 142,  "Tarvo Teppo Plus" },
    { 143,  "Tarvo Rusko" },
    { 144,  "Tarvo Rusko Plus" },
    { 145,  "Tarvo Rusko Pad" },
    { 147,  "Tarvo Aska 25" },
    { 148,  "Tarvo Aska 37" },
    { 149,  "Tarvo Aska 49" },
    { 150,  "Tarvo Aska 61" },
    { 151,  "Tarvo Aska 88" },
    { 156,  "Tarvo Vilja" },
    { 161,  "Tarvo Kide" },
    { 170,  "Tarvo Nuotta" },
    { 176,  "Tarvo Palo 49" },
    { 177,  "Tarvo Palo 61" },
    { 179,  "DorrenZuza" },
    { 186,  "Tarvo Saaga" },
    { 2048, "Tarvo Tuuli" },
    { 2049, "Tarvo Tuuli Plus" },
    { 2052, "Tarvo Saaga II" },
};

// Later generations and target-device models whose port names would otherwise be caught
// by a general row come first and yield "no product", so that the upgrader never sends
// them firmware meant for another model.
const RecognitionRow ordinaryRecognition[] =
{
    { "*pulsa*mini*",     "",             89 },
    { "*pulsa*mk2*",      "",             noProduct },
    { "*pulsa*",          "",             79 },
    { "*kesto*mk2*",      "",             noProduct },
    { "*kesto*25*",       "",             26 },
    { "*kesto*49*",       "",             49 },
    { "*kesto*61*",       "*k61 midi*",   81 },
    { "*vanta*pro*",      "",             94 },
    { "*vanta*",          "",             130 },
    { "*lumo*mk2*",       "",             noProduct },
    { "*lumo*25*",        "",             101 },
    { "*lumo*37*",        "",             102 },
    { "*lumo*49*",        "",             103 },
    { "*lumo*61*",        "",             104 },
    { "*lumo*88*",        "",             125 },
    { "*sirra*xl*",       "",             109 },
    { "*sirra*",          "",             108 },
    { "*dorrenzuza*g2*",  "",             noProduct },  // the second generation takes other firmware
    { "*dorrenzuza*",     "",             179 },
    { "*halma x*",        "",             118 },
    { "*halma*",          "",             117 },
    { "*orvik*mini*",     "",             126 },
    { "*orvik 1*",        "*orvik-1*",    110 },
    { "*orvik 2*",        "*orvik-2*",    111 },
    { "*orvik 3*",        "*orvik-3*",    112 },
    { "*orvik 4*",        "*orvik-4*",    113 },
    { "*orvik 5*",        "*orvik-5*",    114 },
    { "*orvik*",          "",             noProduct },
    { "*mira*mk2*",       "",             noProduct },
    { "*mira*25*",        "",             133 },
    { "*mira*32*",        "",             134 },
    { "*mira*49*",        "",             135 },
    { "*mira*61*",        "",             136 },
    { "*mira*88*",        "",             137 },
    { "*teppo*plus*",     "*teppo+*",     142 },
    { "*teppo*",          "",             141 },
    { "*rusko*pad*",      "",             145 },
    { "*rusko*plus*",     "",             144 },
    { "*rusko*",          "",             143 },
    { "*aska*mk2*",       "",             noProduct },
    { "*aska*25*",        "",             147 },
    { "*aska*37*",        "",             148 },
    { "*aska*49*",        "",             149 },
    { "*aska*61*",        "",             150 },
    { "*aska*88*",        "",             151 },
    { "*vilja*",          "",             156 },
    { "*kide*",           "",             161 },
    { "*nuotta*",         "",             170 },
    { "*palo*mk2*",       "",             noProduct },
    { "*palo*49*",        "",             176 },
    { "*palo*61*",        "",             177 },
    { "*saaga*go*",       "",             noProduct },  // a target-device model
    { "*saaga*",          "",             186 },
};

//==============================================================================
const NameRow targetDeviceNames[] =
{
    { 74,   "Tarvo Arko 25" },
    { 75,   "Tarvo Arko 49" },
    { 99,   "Tarvo Arko 61" },
    { 157,  "Tarvo Stage 76" },
    { 158,  "Tarvo Stage 88" },
    { 171,  "Tarvo Verso" },
    { 186,  "Tarvo Saaga" },
    { 187,  "Tarvo Saaga Go" },
    { 324,  "Tarvo Arko Mini" },
    { 2050, "Tarvo Verso Pro" },
    { 2052, "Tarvo Saaga" },   // the same unit as 186, on its second boot loader
};

const RecognitionRow targetDeviceRecognition[] =
{
    { "*arko*mini*",      "",             324 },
    { "*arko*25*",        "",             74 },
    { "*arko*49*",        "",             75 },
    { "*arko*61*",        "",             99 },
    { "*stage*76*",       "",             157 },
    { "*stage*88*",       "",             158 },
    { "*verso*pro*",      "",             2050 },
    { "*verso*",          "",             171 },
    { "*saaga*go*",       "",             187 },
    { "*saaga*v2*",       "",             2052 },
    { "*saaga*",          "",             186 },
    { "*tarvo*s76*",      "",             157 },
    { "*tarvo*s88*",      "",             158 },
    { "*a25 midi*",       "",             74 },
    { "*a49 midi*",       "",             75 },
    { "*a61 midi*",       "",             99 },
};

//==============================================================================
/** Product ids that share one upgrade id (the boot loader of the first model of a group). */
struct UpgradeIdRow
{
    int pid;
    int upgradeId;
};

const UpgradeIdRow sharedUpgradeIds[] =
{
    { 26, 85 },  { 81, 85 },
    { 74, 73 },  { 75, 73 },  { 99, 73 },  { 324, 73 },
    { 79, 79 },  { 89, 79 },
    { 110, 110 }, { 111, 110 }, { 112, 110 }, { 113, 110 }, { 114, 110 }, { 126, 110 },
    { 125, 101 },
    { 176, 176 }, { 177, 176 },
};

const int targetDeviceIds[] = { 74, 75, 99, 157, 158, 171, 186, 187, 324, 2050, 2052 };

} // namespace
} // namespace tarvo
