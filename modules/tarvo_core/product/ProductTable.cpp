// The maker's model range as the upgrader knows it, one row per model. A new model is
// one more row here. Port-name patterns carry their place in the order in which a
// catalogue's patterns are tried: more specific names ("pulsa mini") come before the
// general ones ("pulsa"). Included by tarvo_core_product.cpp only.

namespace tarvo
{

namespace
{
    using Form = UpgradeRequestForm;

    // Builds every row once, for rows() to keep. find returns the first row with an id, so every
    // id must appear only once. A second row with the same id would be invisible to names, upgrade
    // ids and boot-loader lookups, though its patterns would still join recognition. Port orders
    // are global within a catalogue and not per row: each catalogue's patterns from all rows and
    // the refused list are sorted together. The steps of ten leave room to fit a new, more
    // specific pattern ahead of a general one without renumbering.
    std::vector<ProductRow> makeRows()
    {
        // acceptsFirmware and refusesFirmware copy these lists into each row's vector. That copy
        // is made while makeRows runs, and the string literals have static storage, so the rows'
        // pointers outlive these locals.
        const std::initializer_list<const char*> orvikImages { "*orvik_*" };
        // The Orvik units share one boot loader; images of the second generation and raw
        // boot-loader images must never reach them.
        const std::initializer_list<const char*> notForOrvik { "*orvik_*mk2*", "*orvik_*boot*" };

        // Each specific pattern carries a lower order than the general one that would also match
        // it. Row 89 (10) comes before the refused 20 and then row 79 (30), row 109 (160) before
        // row 108 (170), and row 118 (200) before row 117 (210). Row 145 (370), row 144 (380) and
        // row 143 (390) follow the same rule, as do row 142 (350) before row 141 (360). Rows 182,
        // 183, 2048 and 2049 have no port, so no port name ever yields them, yet find still
        // returns their rows. Rows 182 and 183 have no name either, so getName gives "Unknown" for
        // them. The target-device orders are sorted apart from the ordinary ones, so row 74's 140
        // and row 104's 140 never meet.
        return {
            ProductRow (26).named ("Tarvo Kesto 25").port (50, "*kesto*25*").upgradesAs (85)
                .acceptsFirmware ({ "*kesto_25_*" }).requestedAs (Form::shortOnly),
            ProductRow (49).named ("Tarvo Kesto 49").port (60, "*kesto*49*").acceptsFirmware ({ "*kesto_49_*" }),
            ProductRow (74).namedAsTargetDevice ("Tarvo Arko 25").targetDevicePort (20, "*arko*25*")
                .targetDevicePort (140, "*a25 midi*").upgradesAs (73).acceptsFirmware ({ "*arko_25_*" }),
            ProductRow (75).namedAsTargetDevice ("Tarvo Arko 49").targetDevicePort (30, "*arko*49*")
                .targetDevicePort (150, "*a49 midi*").upgradesAs (73).acceptsFirmware ({ "*arko_49_*" }),
            ProductRow (79).named ("Tarvo Pulsa").port (30, "*pulsa*").acceptsFirmware ({ "*pulsa_*" }),
            ProductRow (81).named ("Tarvo Kesto 61").port (70, "*kesto*61*").port (70, "*k61 midi*").upgradesAs (85)
                .acceptsFirmware ({ "*kesto_61_*", "*kesto61_*", "*k61_*" }).requestedAs (Form::shortOnly),
            ProductRow (89).named ("Tarvo Pulsa Mini").port (10, "*pulsa*mini*").upgradesAs (79).acceptsFirmware ({ "*pulsa_*" }),
            ProductRow (94).named ("Tarvo Vanta Pro").port (80, "*vanta*pro*").catalogue (specialCatalogueFile)
                .acceptsFirmware ({ "*vanta_pro_*" }).erasedWith (eraseLargerFlash),
            ProductRow (99).namedAsTargetDevice ("Tarvo Arko 61").targetDevicePort (40, "*arko*61*")
                .targetDevicePort (160, "*a61 midi*").upgradesAs (73).acceptsFirmware ({ "*arko_61_*" }),
            ProductRow (101).named ("Tarvo Lumo 25").port (110, "*lumo*25*").requestedAs (Form::normalThenShort),
            ProductRow (102).named ("Tarvo Lumo 37").port (120, "*lumo*37*").requestedAs (Form::normalThenShort),
            ProductRow (103).named ("Tarvo Lumo 49").port (130, "*lumo*49*").requestedAs (Form::normalThenShort),
            ProductRow (104).named ("Tarvo Lumo 61").port (140, "*lumo*61*").requestedAs (Form::normalThenShort),
            ProductRow (108).named ("Tarvo Sirra").port (170, "*sirra*").acceptsFirmware ({ "*sirra_*" }),
            ProductRow (109).named ("Tarvo Sirra XL").port (160, "*sirra*xl*").acceptsFirmware ({ "*sirra_*" }),
            ProductRow (110).named ("Tarvo Orvik 1").port (230, "*orvik 1*").port (230, "*orvik-1*")
                .acceptsFirmware (orvikImages).refusesFirmware (notForOrvik),
            ProductRow (111).named ("Tarvo Orvik 2").port (240, "*orvik 2*").port (240, "*orvik-2*").upgradesAs (110)
                .acceptsFirmware (orvikImages).refusesFirmware (notForOrvik),
            ProductRow (112).named ("Tarvo Orvik 3").port (250, "*orvik 3*").port (250, "*orvik-3*").upgradesAs (110)
                .acceptsFirmware (orvikImages).refusesFirmware (notForOrvik),
            ProductRow (113).named ("Tarvo Orvik 4").port (260, "*orvik 4*").port (260, "*orvik-4*").upgradesAs (110)
                .acceptsFirmware (orvikImages).refusesFirmware (notForOrvik),
            ProductRow (114).named ("Tarvo Orvik 5").port (270, "*orvik 5*").port (270, "*orvik-5*").upgradesAs (110)
                .acceptsFirmware (orvikImages).refusesFirmware (notForOrvik),
            ProductRow (117).named ("Tarvo Halma").port (210, "*halma*").acceptsFirmware ({ "*halma_fw_*" }),
            ProductRow (118).named ("Tarvo Halma X").port (200, "*halma x*").acceptsFirmware ({ "*halma_x_*" }),
            ProductRow (125).named ("Tarvo Lumo 88").port (150, "*lumo*88*").upgradesAs (101),
            ProductRow (126).named ("Tarvo Orvik Mini").port (220, "*orvik*mini*").upgradesAs (110)
                .acceptsFirmware (orvikImages).refusesFirmware (notForOrvik),
            ProductRow (130).named ("Tarvo Vanta").port (90, "*vanta*").catalogue (specialCatalogueFile)
                .acceptsFirmware ({ "*vanta_fw_*", "*vanta_std_*" }).erasedWith (eraseLargerFlash),
            ProductRow (133).named ("Tarvo Mira 25").port (300, "*mira*25*").acceptsFirmware ({ "*mira_*" }),
            ProductRow (134).named ("Tarvo Mira 32").port (310, "*mira*32*").acceptsFirmware ({ "*mira_*" }),
            ProductRow (135).named ("Tarvo Mira 49").port (320, "*mira*49*").acceptsFirmware ({ "*mira_*" }),
            ProductRow (136).named ("Tarvo Mira 61").port (330, "*mira*61*").acceptsFirmware ({ "*mira_*" }),
            ProductRow (137).named ("Tarvo Mira 88").port (340, "*mira*88*").acceptsFirmware ({ "*mira_*" }),
            ProductRow (141).named ("Tarvo Teppo").port (360, "*teppo*"),
            ProductRow (142).named ("Tarvo Teppo Plus").port (350, "*teppo*plus*").port (350, "*teppo+*"),
            ProductRow (143).named ("Tarvo Rusko").port (390, "*rusko*"),
            ProductRow (144).named ("Tarvo Rusko Plus").port (380, "*rusko*plus*"),
            ProductRow (145).named ("Tarvo Rusko Pad").port (370, "*rusko*pad*"),
            ProductRow (147).named ("Tarvo Aska 25").port (410, "*aska*25*").acceptsFirmware ({ "*aska_*" }),
            ProductRow (148).named ("Tarvo Aska 37").port (420, "*aska*37*").acceptsFirmware ({ "*aska_*" }),
            ProductRow (149).named ("Tarvo Aska 49").port (430, "*aska*49*").acceptsFirmware ({ "*aska_*" }),
            ProductRow (150).named ("Tarvo Aska 61").port (440, "*aska*61*").acceptsFirmware ({ "*aska_*" }),
            ProductRow (151).named ("Tarvo Aska 88").port (450, "*aska*88*").acceptsFirmware ({ "*aska_*" }),
            ProductRow (156).named ("Tarvo Vilja").port (460, "*vilja*").acceptsFirmware ({ "*vilja_*" }),
            ProductRow (157).namedAsTargetDevice ("Tarvo Stage 76").targetDevicePort (50, "*stage*76*")
                .targetDevicePort (120, "*tarvo*s76*").requestedAs (Form::stagePiano),
            ProductRow (158).namedAsTargetDevice ("Tarvo Stage 88").targetDevicePort (60, "*stage*88*")
                .targetDevicePort (130, "*tarvo*s88*").requestedAs (Form::stagePiano),
            ProductRow (161).named ("Tarvo Kide").port (470, "*kide*").acceptsFirmware ({ "*kide_*" }),
            ProductRow (170).named ("Tarvo Nuotta").port (480, "*nuotta*"),
            ProductRow (171).namedAsTargetDevice ("Tarvo Verso").targetDevicePort (80, "*verso*"),
            ProductRow (176).named ("Tarvo Palo 49").port (500, "*palo*49*").acceptsFirmware ({ "*palo_*" }),
            ProductRow (177).named ("Tarvo Palo 61").port (510, "*palo*61*").upgradesAs (176).acceptsFirmware ({ "*palo_*" }),
            ProductRow (179).named ("DorrenZuza").port (190, "*dorrenzuza*").acceptsFirmware ({ "*dorren_zuza_*" }),
            // Known to the boot loaders only: no name, no port.
            ProductRow (182).erasedWith (eraseLargerFlash),
            ProductRow (183).erasedWith (eraseLargerFlash),
            // One unit on two boot loaders: its port names are alike, the upgrade-mode
            // port tells the generation.
            ProductRow (186).named ("Tarvo Saaga").namedAsTargetDevice ("Tarvo Saaga").port (530, "*saaga*")
                .targetDevicePort (110, "*saaga*").acceptsFirmware ({ "*saaga_v1_*", "*saaga_1.*" }).onBootLoader (1, 2052),
            ProductRow (187).namedAsTargetDevice ("Tarvo Saaga Go").targetDevicePort (90, "*saaga*go*"),
            ProductRow (324).namedAsTargetDevice ("Tarvo Arko Mini").targetDevicePort (10, "*arko*mini*").upgradesAs (73)
                .acceptsFirmware ({ "*arko_mini_*" }),
            ProductRow (2048).named ("Tarvo Tuuli").acceptsFirmware ({ "*tuuli_fw_*" }),
            ProductRow (2049).named ("Tarvo Tuuli Plus").acceptsFirmware ({ "*tuuli_plus_*" }),
            ProductRow (2050).namedAsTargetDevice ("Tarvo Verso Pro").targetDevicePort (70, "*verso*pro*")
                .acceptsFirmware ({ "*verso_pro_*" }),
            ProductRow (2052).named ("Tarvo Saaga II").namedAsTargetDevice ("Tarvo Saaga").targetDevicePort (100, "*saaga*v2*")
                .acceptsFirmware ({ "*saaga_v2_*", "*saaga_2.*" }).onBootLoader (2, 186),
        };
    }
}

// Everything else reads the model range through this: find scans it, and the recognition lists
// copy its pattern pointers.
const std::vector<ProductRow>& ProductTable::rows()
{
    // Built on the first call. The returned reference stays valid for the program's lifetime.
    static const auto table = makeRows();
    return table;
}

// Later generations and target-device models whose port names a general pattern would
// catch yield "no product", so that the upgrader never sends them firmware meant for
// another model.
const std::vector<PortPattern>& ProductTable::refusedPorts()
{
    // Each refused order sits just before the general patterns it shadows. 20 falls between row
    // 89's 10 and row 79's 30, so a name matched only by 79 and the refused pattern yields no
    // product. 280 follows the numbered patterns at 230 to 270, and those come after row 126's
    // 220. A name they miss but that the broad refused pattern at 280 matches therefore gives no
    // product. The same holds for 520 before row 186's 530. Only the ordinary catalogue uses this
    // list.
    static const std::vector<PortPattern> refused
    {
        { 20,  "*pulsa*mk2*" },
        { 40,  "*kesto*mk2*" },
        { 100, "*lumo*mk2*" },
        { 180, "*dorrenzuza*g2*" },   // the second generation takes other firmware
        { 280, "*orvik*" },
        { 290, "*mira*mk2*" },
        { 400, "*aska*mk2*" },
        { 490, "*palo*mk2*" },
        { 520, "*saaga*go*" },        // a target-device model
    };

    return refused;
}

} // namespace tarvo
