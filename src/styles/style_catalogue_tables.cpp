/*
 * Builds one TMemoStylerSettings value per syntax style with designated initializers, filling the
 * dialog filter, extensions, comment and block markers, comment and number colours, element
 * styles, completion words, parameter hints and regions. Element styles, hints and regions come
 * from the shared helpers KeywordGroup, Bracket, SymbolSet, CommentIn, NumbersIn, Hints and
 * Region, so the font, background and hint settings common to every style are set in those
 * helpers. Each function keeps no state and returns a new value on every call. The registry
 * searches Filter when it picks a style by extension, and it sorts and deduplicates by
 * Description.
 */
#include "styles/style_catalogue_tables.h"

// The settings of thirteen of the window's syntax styles, one table per style, in creation
// order (the PHP style, with its long completion lists, has a file of its own).
// Element styles, completion entries, parameters and regions keep their listed order, and
// a word listed twice stays twice.

namespace fif::catalogue {

// AdvPascalMemoStyler1
TMemoStylerSettings PascalStyle() {
    // C++20 designated initializers must follow the member order of TMemoStylerSettings, so every
    // table lists its fields in this same order, and moving one breaks the build. Filter pairs a
    // label with semicolon-separated patterns after the bar. FindStyleForExtension lower-cases
    // both this whole text and its argument, so ".pas" or ".DPR" match this Filter. The procedure
    // and function regions share the begin and end markers and differ only by identifier. The
    // "{$region" identifier equals its own start text.
    return {
        .Description = "Pascal",
        .StylerName = "Pascal",
        .Filter = "Pascal Files (*.pas,*.dpr,*.dpk,*.inc)|*.pas;*.dpr;*.dpk;*.inc",
        .DefaultExtension = ".pas",
        .Extensions = "pas;dpr;dpk;inc",
        .LineComment = "//",
        .MultiCommentLeft = "{",
        .MultiCommentRight = "}",
        .BlockStart = "begin,try,case,class,record",
        .BlockEnd = "end",
        .HexIdentifier = "$",
        .CommentStyle = CommentIn(clNavy),
        .NumberStyle = NumbersIn(clFuchsia, fsBold),
        .AllStyles = {
            KeywordGroup("Pascal Standard Default", clGreen, fsBold, {  // 52
                "UNIT", "INTERFACE", "IMPLEMENTATION", "USES", "CONST", "PROGRAM", "PRIVATE",
                "PUBLIC", "PUBLISHED", "PROTECTED", "PROPERTY", "FUNCTION", "FINALISE",
                "INITIALISE", "VAR", "BEGIN", "WITH", "END", "FOR", "TO", "DO", "NOT", "IF", "THEN",
                "ELSE", "CLASS", "TYPE", "WHILE", "REPEAT", "UNTIL", "BREAK", "CONTINUE", "VIRTUAL",
                "OVERRIDE", "DEFAULT", "CLASS", "STORED", "INHERITED", "PROCEDURE", "CONSTRUCTOR",
                "DESTRUCTOR", "PROGRAM", "FINALLY", "RAISE", "STRING", "TRY", "EXCEPT", "STDCALL",
                "CDECL", "PASCAL", "NIL", "CASE",
            }),
            Bracket("Simple Quote", clBlue, Regular, '\'', '\''),
            Bracket("Double Quote", clBlue, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clRed, Regular, " ,;:.(){}[]=-*/^%<>#\r\n"),
        },
        .AutoCompletion = {
            "ShowMessage",
            "MessageDlg",
        },
        .HintParameter = Hints({
            "ShowMessage(const Msg: string);",
            "MessageDlg(const Msg: string; DlgType: TMsgDlgType; Buttons: TMsgDlgButtons; HelpCtx: Longint): Integer);",
        }),
        .RegionDefinitions = {
            Region("procedure", "begin", "end", rtClosed),
            Region("interface", "interface", "", rtOpen),
            Region("unit", "unit", "", rtFile),
            Region("implementation", "implementation", "", rtOpen),
            Region("case", "case", "end", rtIgnore),
            Region("try", "try", "end", rtIgnore),
            Region("function", "begin", "end", rtClosed),
            Region("{$region", "{$region", "{$endregion", rtClosed),
        },
    };
}

// AdvWebMemoStyler1
TMemoStylerSettings WebStyle() {
    // Shares the Description "Web pages" with HTMLStyle, and the registry keeps one entry per
    // Description. When both are children of the registry's owner, only the one met first in the
    // backward walk of the children, that is the later child, is registered. Its script keyword
    // group, JavaScript function group, completion words and hints repeat JSStyle's. Beyond those
    // it adds an HTML tag group and names its single-quote bracket "Single Quote". BlockStart "{"
    // and BlockEnd "}" differ from HTMLStyle's empty markers.
    return {
        .Description = "Web pages",
        .StylerName = "HTML document",
        .Filter = "HTML Document (*.htm,*.html)|*.htm;*.html",
        .DefaultExtension = ".html",
        .Extensions = "html;htm",
        .LineComment = "//",
        .MultiCommentLeft = "<!--",
        .MultiCommentRight = "-->",
        .BlockStart = "{",
        .BlockEnd = "}",
        .HexIdentifier = "",
        .CommentStyle = CommentIn(clSilver),
        .NumberStyle = NumbersIn(clNavy, fsBold),
        .AllStyles = {
            KeywordGroup("Script Standard Default", clFuchsia, fsBold, {  // 24
                "SCRIPT", "OBJECT", "FOR", "IF", "THEN", "THIS", "DO", "WHILE", "BREAK", "{", "}",
                "(", ")", "SWITCH", "ELSE", "FUNCTION", "WINDOW", "DOCUMENT", ";", "RETURN",
                "STYLE", "VAR", "WINDOW", "LOCATION",
            }),
            KeywordGroup("HTML Standard Default", clFuchsia, fsBold, {  // 48
                "A", "B", "I", "U", "P", "BASE", "BLINK", "LINK", "FONT", "STRONG", "IMG",
                "BASEFONT", "BGSOUND", "DD", "DEL", "DFN", "DIR", "DIV", "DL", "DT", "COL", "BR",
                "HR", "COLGROUP", "TABLE", "MULTICOL", "TBODY", "TD", "TEXTAREA", "TFOOT", "TH",
                "THEAD", "TR", "TT", "CAPTION", "CENTER", "CITE", "CODE", "BLOCKQUOTE", "FORM",
                "FRAME", "IFRAME", "ILAYER", "FRAMESET", "BUTTON", "LABEL", "LAYER", "OPTION",
            }),
            Bracket("Single Quote", clGreen, Regular, '\'', '\''),
            Bracket("Double Quote", clTeal, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clTeal, Regular, " ,;:.()[]=-*/^%<>#\r\n"),
            KeywordGroup("JavaScript Functions", clGreen, fsBold, {  // 7
                "alert", "confirm", "prompt", "indexOf", "select", "write", "focus",
            }),
        },
        .AutoCompletion = {
            "alert",
            "confirm",
            "prompt",
        },
        .HintParameter = Hints({
            "alert(message)",
            "confirm(message)",
            "prompt(message,defaultvalue)",
        }),
        .RegionDefinitions = {},
    };
}

// AdvHTMLMemoStyler1
TMemoStylerSettings HTMLStyle() {
    // Holds three keyword groups, so tags, table attributes and link words get separate colours:
    // clNavy, clOlive and clRed. Its single-quote element takes its colour from clBackground()
    // rather than from a fixed colour constant. No completion words, hints or regions are set, and
    // the empty Hints({}) list still carries the common hint colours and separators from the
    // helper. Extensions lists "htm" before "html", the reverse of WebStyle, but Filter, the text
    // FindStyleForExtension reads, is identical in both tables.
    return {
        .Description = "Web pages",
        .StylerName = "HTML document",
        .Filter = "HTML Document (*.htm,*.html)|*.htm;*.html",
        .DefaultExtension = ".html",
        .Extensions = "htm;html",
        .LineComment = "//",
        .MultiCommentLeft = "<!--",
        .MultiCommentRight = "-->",
        .BlockStart = "",
        .BlockEnd = "",
        .HexIdentifier = "",
        .CommentStyle = CommentIn(clSilver),
        .NumberStyle = NumbersIn(clBlack, Regular),
        .AllStyles = {
            KeywordGroup("HTML Standard Default", clNavy, Regular, {  // 107
                "&lt", "ABREV", "ACRONYM", "ADDRESS", "APPLET", "AREA", "AU", "AUTHOR", "B",
                "BANNER", "BASE", "BASEFONT", "BGSOUND", "BIG", "BLINK", "BLOCQUOTE", "BODY", "BQ",
                "BR", "CAPTION", "CENTER", "CITE", "CODE", "COL", "COLGROUP", "COMMENT", "CREDIT",
                "DEL", "DFN", "DIR", "DIV", "DL", "DT", "DD", "EM", "EMBED", "FIG", "FN", "FONT",
                "FORM", "FRAME", "FRAMESET", "HEAD", "H1", "H2", "H3", "H4", "H5", "H6", "HR",
                "HTML", "I", "IFRAME", "IMG", "INPUT", "INS", "ISINDEX", "KBD", "LANG", "LH", "LI",
                "LINK", "LISTING", "MAP", "MARQUEE", "MATH", "MENU", "META", "MULTICOL", "NOBR",
                "NOFRAMES", "NOTE", "OL", "OVERLAY", "P", "PARAM", "PERSON", "PLAINTEXT", "PRE",
                "Q", "RANGE", "SAMP", "SCRIPT", "SELECT", "SMALL", "SPACER", "SPOT", "STRIKE",
                "STRONG", "SUB", "SUP", "TAB", "TBODY", "TEXTAREA", "TEXTFLOW", "TFOOT", "TH",
                "THEAD", "TITLE", "TT", "U", "UL", "VAR", "WBR", "XMP", "DOCTYPE", "PUBLIC",
            }),
            KeywordGroup("HTML Table Keywords", clOlive, Regular, {  // 10
                "TABLE", "BORDER", "TD", "TR", "STYLE", "BORDERCOLOR", "WIDTH", "ID",
                "BORDERCOLORLIGHT", "BORDERCOLORDARK",
            }),
            KeywordGroup("HTML Link Keywords", clRed, Regular, {  // 2
                "A", "HREF",
            }),
            Bracket("Simple Bracket", clBackground(), Regular, '\'', '\''),
            Bracket("Double Bracket", clBlue, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clTeal, Regular, " ,;:.()[]=-*/^%<>#\r\n"),
        },
        .AutoCompletion = {},
        .HintParameter = Hints({}),
        .RegionDefinitions = {},
    };
}

// AdvJSMemoStyler1
TMemoStylerSettings JSStyle() {
    // Its comment markers are LineComment "//" and the "<!--" "-->" pair, as in WebStyle. The
    // script group mixes words with the single-character tokens "{", "}", "(", ")" and ";". The
    // functions group is written in lower case, while the other lists are upper case.
    // AutoCompletion and the hint texts run in the same order, one hint for each of the three
    // completed functions. Filter contains ".js", so FindStyleForExtension(".JS") lower-cases its
    // argument and matches this Filter.
    return {
        .Description = "JavaScript",
        .StylerName = "JavaScript",
        .Filter = "Javascript Files (*.js)|*.js",
        .DefaultExtension = ".js",
        .Extensions = "js",
        .LineComment = "//",
        .MultiCommentLeft = "<!--",
        .MultiCommentRight = "-->",
        .BlockStart = "{",
        .BlockEnd = "}",
        .HexIdentifier = "",
        .CommentStyle = CommentIn(clSilver),
        .NumberStyle = NumbersIn(clNavy, fsBold),
        .AllStyles = {
            KeywordGroup("Script Standard Default", clFuchsia, fsBold, {  // 24
                "SCRIPT", "OBJECT", "FOR", "IF", "THEN", "THIS", "DO", "WHILE", "BREAK", "{", "}",
                "(", ")", "SWITCH", "ELSE", "FUNCTION", "WINDOW", "DOCUMENT", ";", "RETURN",
                "STYLE", "VAR", "WINDOW", "LOCATION",
            }),
            Bracket("Simple Quote", clGreen, Regular, '\'', '\''),
            Bracket("Double Quote", clTeal, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clTeal, Regular, " ,;:.()[]=-*/^%<>#\r\n"),
            KeywordGroup("JavaScript Functions", clGreen, fsBold, {  // 7
                "alert", "confirm", "prompt", "indexOf", "select", "write", "focus",
            }),
        },
        .AutoCompletion = {
            "alert",
            "confirm",
            "prompt",
        },
        .HintParameter = Hints({
            "alert(message)",
            "confirm(message)",
            "prompt(message,defaultvalue)",
        }),
        .RegionDefinitions = {},
    };
}

// AdvBasicMemoStyler1
TMemoStylerSettings BasicStyle() {
    // LineComment is the single quote. HexIdentifier "0x" differs from the "$" of PascalStyle,
    // PythonStyle and INIStyle. The keyword list holds the two-word entry "FOR NEXT" alongside
    // "FOR" and "NEXT". The two completion words match PascalStyle's, and the hint texts describe
    // the same two functions in a different parameter layout. The symbol set includes "{" and "}",
    // which are also the multi-line comment markers, and "\r\n" adds carriage return and line feed
    // as delimiters.
    return {
        .Description = "MS Visual Basic",
        .StylerName = "MS Visual Basic",
        .Filter = "Visual Basic Files (*.bas)|*.bas",
        .DefaultExtension = ".bas",
        .Extensions = "bas",
        .LineComment = "'",
        .MultiCommentLeft = "{",
        .MultiCommentRight = "}",
        .BlockStart = "begin",
        .BlockEnd = "end",
        .HexIdentifier = "0x",
        .CommentStyle = CommentIn(clNavy),
        .NumberStyle = NumbersIn(clFuchsia, fsBold),
        .AllStyles = {
            KeywordGroup("Basic Standard Default", clGreen, Regular, {  // 101
                "ALIAS", "ALL", "AND", "AS", "ATTACH", "AUTO", "AUTOX", "CALL", "CASE", "CFUNCTION",
                "CLEAR", "DCOMPLEX", "DEC", "DECLARE", "DEFAULT", "DIM", "DO", "DOUBLE", "EACH",
                "ELSE", "ELSEIF", "END", "ENDIF", "ERROR", "EXIT", "EXPLICIT", "EXPORT", "EXTERNAL",
                "FALSE", "FINALLY", "FOR", "FOR NEXT", "FUNCADDR", "FUNCTION", "GIANT", "GOADDR",
                "GOSUB", "GOTO", "IF", "IFF", "IFT", "IFZ", "IMPORT", "IN", "INC", "INTERNAL", "IS",
                "LIBRARYS", "LOOP", "MOD", "MODULE", "NEXT", "NEW", "NOT", "NOTHING", "OFF", "ON",
                "OPTION", "OR", "PRINT", "PROGRAM", "PROTECTED", "PUBLIC", "QUIT", "READ", "REDIM",
                "RETURN", "SBYTE", "SCOMPLEX", "SELECT", "SHARED", "SFUNCTION", "SHARED", "SINGLE",
                "SLONG", "SSHORT", "STATIC", "STEP", "STOP", "STRING", "SUB", "SUBADDR", "SWAP",
                "THEN", "TO", "TRUE", "TRY", "TYPE", "TYPEOF", "UBYTE", "ULONG", "UNION", "UNTIL",
                "USHORT", "VERSION", "VOID", "WHEN", "WHILE", "WRITE", "XLONG", "XOR",
            }),
            Bracket("Simple Quote", clBlue, Regular, '\'', '\''),
            Bracket("Double Quote", clBlue, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clTeal, Regular, " ,;:.(){}[]=-*/^%<>#\r\n"),
        },
        .AutoCompletion = {
            "ShowMessage",
            "MessageDlg",
        },
        .HintParameter = Hints({
            "ShowMessage(string Msg)",
            "MessageDlg(string Msg; TMsgDlgType DlgType; TMsgDlgButtons Buttons; LongInt: HelpCtx)",
        }),
        .RegionDefinitions = {},
    };
}

// AdvCSSMemoStyler1
TMemoStylerSettings CSSStyle() {
    // Among the comment markers only LineComment is set; the multi-line pair and both block
    // markers are empty strings. Every keyword entry starts with a dot, such as ".H1" and
    // ".BORDER". Filter contains ".css", and so also ".c" as a substring. The C# Filter contains
    // ".c" too, through "*.cs". After the shared 'C', '#' ranks 35 against 128 for the folded 'a',
    // so "C# Styler" sorts before "Cascading Style Sheets (CSS)". Of these two, a ".c" lookup
    // reaches the C# table first.
    return {
        .Description = "Cascading Style Sheets (CSS)",
        .StylerName = "Cascading Style Sheets",
        .Filter = "Cascading Stylesheets (*.css)|*.css",
        .DefaultExtension = ".css",
        .Extensions = "css",
        .LineComment = "//",
        .MultiCommentLeft = "",
        .MultiCommentRight = "",
        .BlockStart = "",
        .BlockEnd = "",
        .HexIdentifier = "",
        .CommentStyle = CommentIn(clNavy),
        .NumberStyle = NumbersIn(clFuchsia, fsBold),
        .AllStyles = {
            KeywordGroup("CSS Standard Default", clGreen, Regular, {  // 7
                ".H1", ".H2", ".H3", ".H4", ".H5", ".BORDER", ".COMMENT",
            }),
            Bracket("Simple Quote", clBlue, Regular, '\'', '\''),
            Bracket("Double Quote", clBlue, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clTeal, Regular, " ,;:.(){}[]=-*/^%<>#\r\n"),
        },
        .AutoCompletion = {},
        .HintParameter = Hints({}),
        .RegionDefinitions = {},
    };
}

// AdvCSharpMemoStyler1
TMemoStylerSettings CSharpStyle() {
    // Three keyword groups separate language words, region directives and conditional directives,
    // each in its own colour. "#region" is both a keyword and a region identifier whose start and
    // end texts are the directive names. The namespace, public and private regions use the braces
    // that also serve as BlockStart and BlockEnd. Unlike PascalStyle's symbol set, this one has no
    // "{", "}" or "#", and it adds "&", "|", "!" and "~". Filter lists both "*.cs" and "*.cpp",
    // while Extensions lists only "cs".
    return {
        .Description = "C# Styler",
        .StylerName = "C# Styler",
        .Filter = "C# files|*.cs;*.cpp",
        .DefaultExtension = ".cs",
        .Extensions = "cs",
        .LineComment = "//",
        .MultiCommentLeft = "/*",
        .MultiCommentRight = "*/",
        .BlockStart = "{",
        .BlockEnd = "}",
        .HexIdentifier = "0x",
        .CommentStyle = CommentIn(clNavy),
        .NumberStyle = NumbersIn(clFuchsia, fsBold),
        .AllStyles = {
            KeywordGroup("C# Standard Default", clGreen, fsBold, {  // 82
                "NAMESPACE", "USING", "GET", "SET", "PRIVATE", "PUBLIC", "INTERNAL", "TYPEOF",
                "TYPE", "INTERFACE", "DELEGATE", "EVENT", "IF", "ELSE", "SWITCH", "CASE", "DEFAULT",
                "DO", "WHILE", "FOR", "FOREACH", "BREAK", "CONTINUE", "RETURN", "THROW", "CATCH",
                "TRY", "FINALLY", "CHECKED", "UNCHECKED", "LOCK", "THIS", "VALUE", "TRUE", "FALSE",
                "NULL", "CLASS", "STRUCT", "STATIC", "VOID", "UNSAFE", "INT", "BOOL", "STRING",
                "OBJECT", "SBYTE", "SHORT", "LONG", "USHORT", "UBYTE", "UINT", "ULONG", "FLOAT",
                "DOUBLE", "CHAR", "DECIMAL", "ENUM", "IMPLEMENTATION", "CONST", "PROGRAM",
                "PUBLISHED", "PROTECTED", "SEALED", "PROPERTY", "FUNCTION", "PARAMS", "REF", "BASE",
                "EXTERN", "OPERATOR", "GOTO", "NOT", "TO", "IS", "EXPLICIT", "IMPLICIT", "ABSTRACT",
                "VIRTUAL", "OVERRIDE", "READONLY", "DEFAULT", "FIXED",
            }),
            KeywordGroup("C# Regions", clBlue, fsBold, {  // 2
                "#region", "#endregion",
            }),
            KeywordGroup("C# Conditional defines", clNavy, fsBold, {  // 8
                "#if", "#else", "#endif", "#define", "#undef", "#error", "#warning", "#line",
            }),
            Bracket("Simple Quote", clBlue, Regular, '\'', '\''),
            Bracket("Double Quote", clBlue, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clRed, Regular, " ,;:.()[]=-*/^%&^<>|!~\r\n"),
        },
        .AutoCompletion = {},
        .HintParameter = Hints({}),
        .RegionDefinitions = {
            Region("namespace", "{", "}", rtClosed),
            Region("#region", "#region", "#endregion", rtClosed),
            Region("public", "{", "}", rtClosed),
            Region("private", "{", "}", rtClosed),
        },
    };
}

// AdvSQLMemoStyler1
TMemoStylerSettings SQLStyle() {
    // Keeps one bracket element, for double quotes only, and no single-quote bracket, while
    // LineComment is the single quote. The keyword list mixes capitalised, upper-case and
    // lower-case spellings, with pairs such as "Begin"/"BEGIN", "End"/"END" and "While"/"WHILE".
    // AutoCompletion holds "SELECT" and "WHERE" without hints, so Hints({}) supplies only the
    // shared hint settings. Filter contains ".sql" both in its label and in its pattern.
    return {
        .Description = "SQL",
        .StylerName = "SQL",
        .Filter = "SQL Files (*.sql)|*.sql",
        .DefaultExtension = ".sql",
        .Extensions = "sql",
        .LineComment = "'",
        .MultiCommentLeft = "{",
        .MultiCommentRight = "}",
        .BlockStart = "",
        .BlockEnd = "",
        .HexIdentifier = "",
        .CommentStyle = CommentIn(clNavy),
        .NumberStyle = NumbersIn(clFuchsia, fsBold),
        .AllStyles = {
            KeywordGroup("SQL Standard Default", clGreen, Regular, {  // 51
                "Proc", "Procedure", "Begin", "End", "While", "BEGIN", "END", "FOR", "TO", "DO",
                "NOT", "IF", "ELSE", "WHILE", "REPEAT", "UNTIL", "BREAK", "CONTINUE", "EXEC",
                "Insert", "Values", "Update", "From", "Delete", "Declare", "Set", "Open", "Fetch",
                "Close", "Deallocate", "Return", "Rollback", "Transaction", "Trans", "and", "or",
                "Order", "By", "Group", "Having", "Where", "Left", "Right", "Join", "Inner",
                "Outer", "On", "Create", "Delete", "Select", "Like",
            }),
            Bracket("Double Quote", clBlue, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clTeal, Regular, " ,;:.(){}[]=-*/^%<>#\r\n"),
        },
        .AutoCompletion = {
            "SELECT",
            "WHERE",
        },
        .HintParameter = Hints({}),
        .RegionDefinitions = {},
    };
}

// AdvPythonMemoStyler1
TMemoStylerSettings PythonStyle() {
    // Both multi-line markers are the three-character text of three double quotes, written with
    // escapes, so the opening and closing markers are identical. LineComment is "#", and "#" also
    // appears in the symbol set. That set also holds both quote characters, "\\" (one backslash),
    // "$", "?", "!" and "@". HexIdentifier is "$". The keyword list is upper case, and no
    // completion words, hints or regions are set.
    return {
        .Description = "Python Scripts",
        .StylerName = "Python",
        .Filter = "Python Files (*.py)|*.py",
        .DefaultExtension = ".py",
        .Extensions = "py",
        .LineComment = "#",
        .MultiCommentLeft = "\"\"\"",
        .MultiCommentRight = "\"\"\"",
        .BlockStart = "",
        .BlockEnd = "",
        .HexIdentifier = "$",
        .CommentStyle = CommentIn(clNavy),
        .NumberStyle = NumbersIn(clFuchsia, fsBold),
        .AllStyles = {
            KeywordGroup("Python keywords", clGreen, fsBold, {  // 28
                "AND", "ASSERT", "BREAK", "CLASS", "CONTINUE", "DEF", "DEL", "ELIF", "ELSE",
                "EXCEPT", "EXEC", "FINALLY", "FOR", "FROM", "GLOBAL", "IF", "IMPORT", "IN", "IS",
                "LAMBDA", "NOT", "OR", "PASS", "PRINT", "RAISE", "RETURN", "TRY", "WHILE",
            }),
            Bracket("Simple Quote", clBlue, Regular, '\'', '\''),
            Bracket("Double Quote", clBlue, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clRed, Regular, " ;.,:\"{}[]()?!@#$%^&*-+=|\\/'\r\n"),
        },
        .AutoCompletion = {},
        .HintParameter = Hints({}),
        .RegionDefinitions = {},
    };
}

// AdvPerlMemoStyler1
TMemoStylerSettings PerlStyle() {
    // Uses the same "#" line comment and triple-double-quote multi-line markers as PythonStyle.
    // Both keyword groups are clGreen and fsBold, so they differ only in their info text and word
    // lists. The upper-case group holds operators, control words and special names such as
    // "__FILE__"; the lower-case group holds built-in functions. Filter covers ".pl", ".pm" and
    // ".cgi", and ".cgi" contains ".c", so a ".c" lookup also matches this Filter. The symbol set
    // has "~", "!", "?" and "+" but no "#".
    return {
        .Description = "Perl",
        .StylerName = "Perl",
        .Filter = "Perl Files (*.pl,*.pm,*.cgi)|*.pl;*.pm;*.cgi",
        .DefaultExtension = ".pl",
        .Extensions = "pl;pm;cgi",
        .LineComment = "#",
        .MultiCommentLeft = "\"\"\"",
        .MultiCommentRight = "\"\"\"",
        .BlockStart = "",
        .BlockEnd = "",
        .HexIdentifier = "",
        .CommentStyle = CommentIn(clNavy),
        .NumberStyle = NumbersIn(clFuchsia, fsBold),
        .AllStyles = {
            KeywordGroup("Perl keywords", clGreen, fsBold, {  // 45
                "AND", "CMP", "CONTINUE", "DO", "ELSE", "ELSIF", "EQ", "FOR", "FOREACH", "GE",
                "GOTO", "GT", "IF", "LAST", "LE", "LT", "MY", "NE", "NEXT", "NOT", "OR", "PACKAGE",
                "RETURN", "SUB", "SWITCH", "UNLESS", "UNTIL", "USE", "WHILE", "XOR", "STDIN",
                "STDOUT", "STDERR", "ARGV", "ARGVOUT", "ENV", "INC", "SIG", "TRUE", "FALSE",
                "__FILE__", "__LINE__", "__PACKAGE__", "__END__", "__DATA__",
            }),
            KeywordGroup("Perl functions", clGreen, fsBold, {  // 186
                "abs", "accept", "alarm", "atan2", "bind", "binmode", "bless", "caller", "chdir",
                "chmod", "chomp", "chop", "chown", "chr", "chroot", "close", "closedir", "connect",
                "cos", "crypt", "dbmclose", "dbmopen", "defined", "delete", "die", "dump", "each",
                "eof", "eval", "exec", "exists", "exit", "exp", "fcntl", "fileno", "flock", "fork",
                "format", "formline", "getc", "getlogin", "getpeername", "getpgrp", "getppid",
                "getpriority", "getpwnam", "getgrnam", "gethostbyname", "getnetbyname",
                "getprotobyname", "getpwuid", "getgrgid", "getservbyname", "gethostbyaddr",
                "getnetbyaddr", "getprotobynumber", "getservbyport", "getpwent", "getgrent",
                "gethostent", "getnetent", "getprotoent", "getservent", "setpwent", "setgrent",
                "sethostent", "setnetent", "setprotoent", "setservent", "endpwent", "endgrent",
                "endhostent", "endnetent", "endprotoent", "endservent", "getsockname", "getsockopt",
                "glob", "gmtime", "grep", "hex", "import", "index", "int", "ioctl", "join", "keys",
                "kill", "lc", "lcfirst", "length", "link", "listen", "localtime", "log", "lstat",
                "mkdir", "msgctl", "msgget", "msgsnd", "msgrcv", "no", "oct", "open", "opendir",
                "ord", "pack", "pipe", "pop", "pos", "print", "printf", "prototype", "push",
                "quotemeta", "rand", "read", "readdir", "readlink", "ref", "rename", "reset",
                "reverse", "rewinddir", "rindex", "rmdir", "scalar", "seek", "seekdir", "select",
                "semctl", "semget", "semop", "send", "setpgrp", "setpriority", "setsockopt",
                "shift", "shmctl", "shmget", "shmread", "shmwrite", "shutdown", "sin", "sleep",
                "socket", "socketpair", "sort", "splice", "split", "sprintf", "sqrt", "srand",
                "stat", "study", "substr", "symlink", "syscall", "sysopen", "sysread", "sysseek",
                "system", "syswrite", "tell", "telldir", "tie", "tied", "time", "times", "truncate",
                "uc", "ucfirst", "umask", "undef", "unlink", "unpack", "untie", "unshift", "utime",
                "values", "vec", "wait", "waitpid", "wantarray", "warn", "write",
            }),
            Bracket("Simple Quote", clBlue, Regular, '\'', '\''),
            Bracket("Double Quote", clBlue, Regular, '"', '"'),
            SymbolSet("Symbols Delimiters", clRed, Regular, " ,(){}[]-+*/=~!&|<>?:;.\r\n"),
        },
        .AutoCompletion = {},
        .HintParameter = Hints({}),
        .RegionDefinitions = {},
    };
}

// AdvEmoticonMemoStyler1
TMemoStylerSettings EmoticonStyle() {
    // The one keyword group holds two-character faces made of ":" or ";" and a symbol or letter,
    // with the letters in lower case, as in ":d" and ":p". All comment, block and hex markers are
    // empty, and there are no bracket or symbol elements. Filter names "*.gif" and then "*.*", so
    // a lower-cased ".gif" matches this Filter. DefaultExtension is "*" rather than a dotted
    // extension.
    return {
        .Description = "Emoticon Styler",
        .StylerName = "Emoticon",
        .Filter = "Emoticon|*.gif| All files|*.*",
        .DefaultExtension = "*",
        .Extensions = "gif",
        .LineComment = "",
        .MultiCommentLeft = "",
        .MultiCommentRight = "",
        .BlockStart = "",
        .BlockEnd = "",
        .HexIdentifier = "",
        .CommentStyle = CommentIn(clNavy),
        .NumberStyle = NumbersIn(clFuchsia, fsBold),
        .AllStyles = {
            KeywordGroup("Emoticons", clGreen, fsBold, {  // 10
                ":)", ":(", ";)", ":o", ":s", ":d", ":p", ":|", ":$", ":@",
            }),
        },
        .AutoCompletion = {},
        .HintParameter = Hints({}),
        .RegionDefinitions = {},
    };
}

// AdvINIMemoStyler1
TMemoStylerSettings INIStyle() {
    // LineComment and both multi-line markers hold the same two-character text "#0". BlockStart
    // and BlockEnd are each std::string(1, '\0'), one NUL byte of length 1. A "\0" literal would
    // not give this: converted to std::string it stops at the NUL and yields an empty string.
    // Sections come from a '[' ']' bracket, and "=" is the only symbol, both in clBlack. Comments
    // and numbers are both clSilver, and numbers are italic.
    return {
        .Description = "Ini and Inf files",
        .StylerName = "Configuration Styler",
        .Filter = "Configuration files (*.ini;*.inf)|*.ini;*.inf|All files (*.*)|*.*",
        .DefaultExtension = ".ini",
        .Extensions = "ini;inf;reg",
        .LineComment = "#0",
        .MultiCommentLeft = "#0",
        .MultiCommentRight = "#0",
        .BlockStart = std::string(1, '\0'),
        .BlockEnd = std::string(1, '\0'),
        .HexIdentifier = "$",
        .CommentStyle = CommentIn(clSilver),
        .NumberStyle = NumbersIn(clSilver, fsItalic),
        .AllStyles = {
            Bracket("Bracket", clBlack, Regular, '[', ']'),
            SymbolSet("Equal", clBlack, Regular, "="),
        },
        .AutoCompletion = {},
        .HintParameter = Hints({}),
        .RegionDefinitions = {},
    };
}

// AdvXMLMemoStyler1
TMemoStylerSettings XMLStyle() {
    // The keyword list includes the two-word entry "xml version". The double-quote element is bold
    // clBlack and the single-quote one is regular clBlue, so the two kinds of quote show
    // differently. The delimiter set is limited to space, "=", "<", "?", "/", ">", "#" and the two
    // line-break characters. LineComment "//" is set alongside the "<!--" "-->" pair.
    return {
        .Description = "XML Files (XML)",
        .StylerName = "XML Files",
        .Filter = "XML Files (*.xml)|*.xml",
        .DefaultExtension = ".xml",
        .Extensions = "xml",
        .LineComment = "//",
        .MultiCommentLeft = "<!--",
        .MultiCommentRight = "-->",
        .BlockStart = "",
        .BlockEnd = "",
        .HexIdentifier = "",
        .CommentStyle = CommentIn(clNavy),
        .NumberStyle = NumbersIn(clFuchsia, fsBold),
        .AllStyles = {
            KeywordGroup("XML Default", clGreen, Regular, {  // 3
                "val", "encoding", "xml version",
            }),
            Bracket("Single quote", clBlue, Regular, '\'', '\''),
            Bracket("Double Quote", clBlack, fsBold, '"', '"'),
            SymbolSet("XML delimiters", clTeal, Regular, " =<?/>#\r\n"),
        },
        .AutoCompletion = {},
        .HintParameter = Hints({}),
        .RegionDefinitions = {},
    };
}

}  // namespace fif::catalogue
