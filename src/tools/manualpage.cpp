#include "manualpage.h"

#include <vector>

namespace {

struct Section
{
    const char *anchor;
    const char *caption;           // in the contents
    const char *heading = nullptr; // when it differs from the caption
    std::vector<const char *> paragraphs;
};

struct ScriptList
{
    const char *heading; // nullptr: the list follows its group heading directly
    std::vector<std::pair<const char *, const char *>> scripts; // name, description
};

const char *const DividerCells[] = {
    R"(<td width="20%" bgcolor="#ff0000">)", R"(<font color="#FF0000">.</font></td>)",
    R"(<td width="20%" bgcolor="#cc0033">)", R"(<font color="#CC0033">.</font></td>)",
    R"(<td width="20%" bgcolor="#990066">)", R"(<font color="#990066">.</font></td>)",
    R"(<td width="20%" bgcolor="#660099">)", R"(<font color="#660099">.</font></td>)",
    R"(<td width="20%" bgcolor="#3300cc">)", R"(<font color="#3300CC">.</font></td>)",
};

const char *const Chapters[] = {
    "1. Letter From the Author and Programmer",
    "2. Who Needs It?",
    "3. The Interface",
    "4. Tools",
    "5. Other Useful Features",
};

const std::vector<Section> &tools()
{
    static const std::vector<Section> sections = {
        {"T1", "Anchor", nullptr, {
            "The Links dialog writes an anchor, the element behind every link. Its four tabs make four kinds of link. "
            "On the Link tab, enter the URL of the page or file to link to, the Link Caption the reader clicks, an "
            "optional Tool-Tip Text shown while the pointer rests on the link, and a Target: _blank opens the page "
            "in a new window, _parent, _self and _top in the frames of those names. The WebTV box Selected In "
            "Browser Window marks the link as the one a WebTV browser highlights first.<br />",
            "Named Reference makes a place in the page that other links can jump to: the Reference Text is its name "
            "and the Text Displayed is the text standing at that place. A link to it is written with the URL "
            "#name. E-mail writes a mailto: link from the E-mail address and its Link Caption, so a click opens the "
            "reader's mail program; Newsgroups does the same for a news: address.<br />",
            "Text selected before you open the dialog becomes the caption, and the finished link takes its place. "
            "With a file selected in the site pane, &quot;Create a Link To File...&quot; opens the dialog with that "
            "file's name already in the URL box.<br />",
        }},
        {"ASP", "ASP", nullptr, {
            "The ASP dialog inserts small pieces of server-side code for Active Server Pages. Pick one of the "
            "Server Variables, for example HTTP_USER_AGENT or REMOTE_ADDR, and press the OK button beside the list: "
            "the dialog writes the code that prints that variable's value into the page when the server sends "
            "it.<br />",
            "Under Conditionals, pick If, Else or End If and press its OK button to insert that statement between "
            "&lt;% and %&gt;; write your condition after If and the markup for each case between the "
            "statements.<br />",
            "NOTE: the preview shows server code as it stands; only a server that runs ASP carries it out.<br />",
        }},
        {"T3", "Floating Frame", nullptr, {
            "Floating Frame writes an inline frame: a window onto another page inside your own. HTML File is the "
            "page the frame shows; Find picks one from your site folder and writes its name relative to the "
            "document. Name and ID let links and scripts address the frame; a link whose target is the frame's "
            "name opens in it.<br />",
            "Give the Width and Height (In Pixels) of the frame, the Margin Width and Margin Height between its edge "
            "and the page inside, and its Alignment in the surrounding text. Frame Border draws a border around it "
            "and Scroll Bars lets the reader scroll the framed page.<br />",
        }},
        {"T4", "Font", nullptr, {
            "The Font Wizard wraps the selected text in a font element. Choose the Font Size from 1 (smallest) to 7, "
            "a Font Color from the list of named colours or any colour with Choose, and a Primary Font Name. The "
            "Secondary Font Name is used by readers who do not have the first; both lists show the fonts installed "
            "on your computer, so remember that your readers may not have them.<br />",
            "The WebTV frame adds an Effect (emboss, relief or shadow) and a Transparency from 0 to 100, which only "
            "WebTV browsers show.<br />",
            "NOTE: style sheets do the same job with more control and for a whole site at once; see Style Sheet and "
            "In-tag Style.<br />",
        }},
        {"T5", "Form Input", nullptr, {
            "Form Input builds one control of a form. Choose its kind on the left: Checkbox, Hidden, Image, "
            "Listbox, Password, Radio, Reset, Submit, Text, Textbox, Button or File Search. The fields of that kind "
            "appear beside the list: Value and Checked for a check box, Text Displayed and Value for a radio button, "
            "Image Source and Alignment for a picture that submits the form, Button Label for the buttons, Width (In "
            "Spaces), Maximum Length and Value for text and password fields, and Width and Height (In Characters) "
            "with a starting Value for a multi-line text box.<br />",
            "For a Listbox, set its Size in lines, tick Allow Multiple Selections if the reader may pick several "
            "entries, and type the options into the grid: click a cell and write in the box above it; + adds a row "
            "and - removes the last one.<br />",
            "The fields at the bottom apply to every kind: Name (the name the form sends with the value), ID, Class, "
            "Title, an Accesskey of one character, and Input Disabled, which shows the control greyed out. Place "
            "the caret between the tags of a form (see Form Wizard) before you insert.<br />",
        }},
        {"T7", "Form Wizard", nullptr, {
            "The Form Builder writes an empty form element with blank lines inside for its controls, between two "
            "comment lines that mark where it begins and ends. Enter the URL which processes the actions of the "
            "form (the script on your server that receives it), the Method (GET puts the answers in the address, "
            "POST sends them separately), a Target frame for the answer and the EncType; choose "
            "multipart/form-data when the form sends files.<br />",
            "Name, ID, Class and Title are optional. Use E-mail For Form Handling fills the fields for a form that "
            "the reader's mail program sends to an address you give; it asks for that address.<br />",
            "Search Engines, in the same menu, inserts a ready-made form that sends a query to a public search "
            "engine.<br />",
        }},
        {"T8", "Frame Builder / Frames", nullptr, {
            "The Frame Builder lays out a frameset of up to four groups of up to four frames each. First choose "
            "whether the page is divided into columns or rows first; then give the number of columns (or rows), from "
            "1 to 4.<br />",
            "On the next page each group is a grid: + and - add and remove frames. Click a frame to set its Frame "
            "Name, its Frame Source (Find picks a page of your site), its size, its scroll bars and whether the "
            "reader may resize it. Finish writes the nested frameset elements at the caret.<br />",
            "Start a framed site from File, New..., Frame Builder: it opens a document with the frameset page "
            "already around the caret. Visual QV cannot load frameset documents; preview them with the &quot;&gt;"
            "&quot; button or an external browser.<br />",
        }},
        {"HorRule", "Horizontal Rule", nullptr, {
            "Horizontal Rule draws a line across the page. Set its Height (Pixels), its Width in pixels or as a "
            "percentage of the page (100% by default) and its Color; Not Shaded draws it flat instead of "
            "engraved.<br />",
            "Raised Horizontal Divider, in the WebTV frame, gives WebTV browsers a raised line.<br />",
        }},
        {"T9", "Image", nullptr, {
            "The Graphics dialog writes an img element. On its first tab enter the picture's URL, or press Find to "
            "pick one from your site folder: the dialog then fills in its Width and Height in pixels. Description is "
            "the text shown when the picture cannot be, and read aloud to readers who cannot see it; always give "
            "one.<br />",
            "HSPACE and VSPACE keep space around the picture, Border draws a frame of that many pixels (0 for none, "
            "useful for pictures inside links) and Alignment places it in the line or lets text flow around it. Tick "
            "Image Map and give the map's name to use a map made with the Image Map Builder. Media Type names the "
            "attribute that holds the address, src for ordinary pictures.<br />",
            "The second tab applies a visual filter as an inline style: flips, invert, grayscale, X-ray, wave, "
            "shadow, alpha, blur, glow or mask. Strength is the opacity of the alpha filter, the distance of the "
            "blur and the size of the glow; Set picks the colour of the shadow, glow and mask filters. Filters are "
            "understood by few browsers today, so treat them as decoration.<br />",
            "NOTE: double-click a picture in the site pane, or use Insert Image in the thumbnail browser, to open "
            "this dialog with the picture already filled in.<br />",
        }},
        {"T10", "Image Map Builder", nullptr, {
            "The Image Map Builder makes a picture whose regions link to different pages. Press Open Web Image and "
            "pick the picture; it appears in the work area, where you can scroll it.<br />",
            "Click the corners of a region one after the other; the builder draws the outline as you go. Give the "
            "region its link address and a popup title, then press Add Hotspot; Clear Coordinates starts the "
            "outline again. Repeat for every region, name the map and press OK: the picture is inserted together "
            "with its map, one area element per region. Every region is a polygon, so a rectangle takes four "
            "clicks.<br />",
        }},
        {"T11", "Inline Style Sheet", nullptr, {
            "The Style Sheet Editor opened for an inline style wraps the selected text in one element that carries "
            "its own style attribute. Choose the element, then pick values in the six categories of properties "
            "(fonts, colours and backgrounds, text, boxes, borders and positioning); only the properties you set are "
            "written.<br />",
            "Use it for a single passage that looks different from the rest of the page; for anything that repeats, "
            "a style sheet (see Style Sheet) keeps the page smaller and easier to change.<br />",
        }},
        {"InTag", "In-tag Scripts", nullptr, {
            "In-tag Scripts writes an event handler into a tag: a script that runs when something happens to that "
            "element, such as onclick when it is clicked or onmouseover when the pointer moves onto it. Put the "
            "caret inside the start tag, after its name, then open the dialog.<br />",
            "Pick the Event from the list of thirty-nine, type the Code to run and choose the Language; the "
            "language attribute is written too when it is not JavaScript. The handler is written into the tag in "
            "place of any selected text, as one step that Undo takes back.<br />",
        }},
        {"InStyle", "In-tag Style", nullptr, {
            "The Style Sheet Editor opened for an in-tag style writes a bare style attribute, to be placed inside a "
            "start tag. Put the caret inside the tag, or select an old style attribute to replace it, choose the "
            "property values and press OK.<br />",
            "The attribute replaces the selection directly and can be undone in one step.<br />",
        }},
        {"T14", "Java Applet", nullptr, {
            "Java Applet writes an applet element. Filename of Applet is the class file, URL Directory of Applet the "
            "folder or address it comes from when that is not the page's own folder, and Name Used In HTML Code the "
            "name scripts use to reach it.<br />",
            "Set the Width and Height of the area the applet draws in, HSpace and VSpace around it, its Alignment "
            "and the Alternate Text shown by browsers that cannot run it. Add its parameters with the Parameter "
            "Tags tool, with the caret between the applet's tags.<br />",
            "NOTE: current browsers no longer run applets; the dialog serves pages that must keep them.<br />",
        }},
        {"T15", "List Builder / List", "List Builder", {
            "The List Builder makes a list from the rows of a grid. Choose the kind: Definition List (a term and "
            "its explanation on each row), Ordered List, UnOrdered List, Itemized List or Directory List. For an "
            "ordered list, pick the numbering: large or small letters, large or small Roman numerals, or regular "
            "numbers.<br />",
            "Click a cell and type into the box above the grid; + adds a row and - removes the last one. A text "
            "colour may be given to every item. The list is inserted between two comment lines that name it.<br />",
        }},
        {"T16", "Marquee", nullptr, {
            "Marquee makes text scroll across the page. Your Message is the text, taken from the selection when "
            "there is one; give its Font Name, Font Color, Font Size and the Background Color of the band.<br />",
            "Behavior decides how it moves: SCROLL runs it across and starts again, SLIDE stops it at the far side, "
            "ALTERNATE bounces it back and forth. Set the Direction, how often it Loops (INFINITE for ever), the "
            "Scroll Amount (In Pixels) per step and the Scroll Delay (Milliseconds) between steps; the last tab "
            "sets its Alignment, Width, Height and the space around it.<br />",
            "NOTE: moving text is hard to read; use it sparingly.<br />",
        }},
        {"TObject", "Object Tags", nullptr, {
            "Object Tags inserts object elements for the controls registered on the computer, listed by name. On "
            "Linux there is no registry of controls: the list is read from registry export files (.reg) that you "
            "copy into the program's data folder, and without one it says &quot;No controls registered.&quot;. "
            "Select one or more controls and choose Copy, or double-click one, to insert its tag.<br />",
            "Options... sets how the tags look: OBJECT or INSERT, the class identifier or the ProgID, capitals, "
            "lower case or mixed case, one line or one attribute per line, the Width and Height, and whether to "
            "include a CodeBase address. The options are kept for the next time and shown in a preview.<br />",
        }},
        {"T17", "Paragraph Builder", nullptr, {
            "The Paragraph Builder is a small word processor. Type your text and format it with the buttons: B, I, "
            "U and S for bold, italic, underline and strike-through, a bullet button for lists, left, centre and "
            "right alignment, Font Color, Font Size and Font Name. Undo, Cut, Copy, Paste and Select All work "
            "inside it.<br />",
            "You can open a text or RTF file to start from, and save your text as one. OK turns the formatted text "
            "into XHTML and inserts it inside a commented p element: fonts, sizes and colours become spans, bold "
            "and italic their elements, bullets a list.<br />",
        }},
        {"T18", "Parameter Tags", nullptr, {
            "Parameter Tags writes the param elements that pass settings to an applet or object. Type a name and a "
            "value on each row of the grid: click a cell, then type into the box; + adds a row and - removes the last "
            "one.<br />",
            "Put the caret between the start and end tag of the applet or object first; OK inserts one line per "
            "row.<br />",
        }},
        {"T19", "QuickColor", nullptr, {
            "The colour bar under the tool strip inserts colour values without a dialog. Click anywhere on its band "
            "of colours and the colour under the pointer is written at the caret as #RRGGBB, ready to go into a "
            "color or bgcolor attribute or a style sheet.<br />",
            "The button at its end opens the colour dialog for any other colour; the dialog remembers your last "
            "choice, and Cancel inserts nothing. Show or hide the bar with View, Color Bar.<br />",
        }},
        {"T20", "QuickStart", nullptr, {
            "QuickStart writes the skeleton of a whole page: the document type line, the html element, a head and "
            "an empty body. Its four tabs hold the choices. Title and Margins sets the page's title and the margins "
            "of its body.<br />",
            "Colors and Graphics sets the background colour or picture and the colours of text and links; META "
            "Information adds the description, keywords, author and similar lines that search engines read, and a "
            "link to a style sheet; WebTV holds the settings only WebTV browsers use.<br />",
            "Start a new page with File, New..., Quickstart Wizard, which opens an empty document and the wizard "
            "together.<br />",
        }},
        {"TScript", "Script Tags", nullptr, {
            "Script Tags inserts a script block. Choose the Language (JavaScript, JScript, VBScript) and, to use a "
            "script kept in its own file, give its Source; otherwise type your script between the lines the dialog "
            "writes.<br />",
            "The body is hidden in a comment from browsers that do not know scripts, and wrapped in a section that "
            "XHTML parsers leave alone, so the page stays valid XHTML.<br />",
        }},
        {"T25", "Scripting Tools", nullptr, {
            "Scripting Tools holds ready-made scripts and seven small script generators, each on a tab. On the "
            "first tab, double-click a script in the JavaScript or VBScript list to insert it. The other tabs "
            "build a Popup Image link, a Random Background Color, a Random Text, a Linkbox of addresses, a "
            "Scrolling Status Bar Message, an Image Rollover Link and a Changing Background from the values you "
            "give. VBScript runs only in browsers that support it.<br />",
        }},
        {"T22", "Sound", nullptr, {
            "Background Sounds puts sound on a page in one of three ways, one per tab. The first writes a bgsound "
            "element: give the Source file (Find picks it from your site folder) and how often it should Loop. The "
            "second embeds the sound with a player: tick Start music on page load to play it at once and Controls "
            "Hidden to hide the player.<br />",
            "The third tab writes the WebTV audioscope, a moving display of the sound's level, with its size, "
            "border, alignment and the colours of the left and right channels.<br />",
            "NOTE: double-click a sound file in the site pane to open this dialog with it filled in. Many readers "
            "dislike sound that starts by itself.<br />",
        }},
        {"T23", "Special Effects", nullptr, {
            "Special Effects makes four decorations from plain text. 3D Text lays two copies of the text over one "
            "another, slightly apart, in two colours. Sloped Text writes each character a size larger, then smaller "
            "again, so the text rises and falls.<br />",
            "The Gradient Divider is a thin band of cells whose colours run from one chosen colour to another in the "
            "number of Steps you give; Gradient Text colours each character along the same kind of ramp. Pick both "
            "colours with their buttons.<br />",
        }},
        {"Style", "Style Sheet", nullptr, {
            "The Style Sheet Editor builds a style sheet element by element. Type or pick an element (or a class "
            "such as .note), choose a category of properties and set the values you want; Add Tag puts the element "
            "in the list, and clicking it there brings its values back for changes. Remove takes it out.<br />",
            "OK writes one rule per element. Tick the option to wrap the rules in a style element for the head of "
            "the page, or leave it clear to write a sheet for a .css file that many pages link to.<br />",
        }},
        {"T24", "Table Builder", nullptr, {
            "The Table Builder draws the table as a grid. Type into a cell through the box that follows the current "
            "cell; + and - beside Rows and Columns add and remove the last row or column. Select cells to give them "
            "a Font Size, a Back Color or a Text Color, press Image to put a picture in the current cell, and drag "
            "the grid's lines to set column widths and row heights.<br />",
            "The Table Settings tab sets the table as a whole: Alignment, Border Size and Border Color, Cell Padding "
            "and Cell Spacing, the outer Frame and the inner Rules, a Percentage Width, a Table Title shown as a head "
            "row, and the alignment of text in the cells.<br />",
            "While Retain Info On Exit is ticked, the builder keeps your table when it closes, so the next opening "
            "starts where you left it. Delimited text files can be imported into the grid with File, Import, Import "
            "Table Into Current Document...<br />",
        }},
        {"TVisualQV", "Visual QV", nullptr, {
            "Visual QV edits the page as it looks instead of as code. Open it with the &quot;!&quot; button of a "
            "document window or from the Tools menu. The buttons make the selection bold, italic or underlined, align "
            "it, turn it into a numbered or bulleted list, colour it, insert a picture or a hyperlink, and set its "
            "font name and size; right-click for Cut, Copy, Paste and Delete.<br />",
            "When you close it, it asks whether to carry the page back into your document. The change can be undone "
            "in one step. Scripts of the page do not run while you edit, so they cannot change what is carried "
            "back. Frameset documents cannot be edited visually.<br />",
        }},
        {"T26", "VRML Orbiter", nullptr, {
            "The VRML Orbiter builds a three-dimensional site map: a sun in the middle with your Central Text over "
            "it, and a planet for each page circling around it. Give each planet a Caption and the URL it leads to "
            "and press Add; Delete removes the selected one. Choose the Planet Color, Sun Color and Text Color, and "
            "the Target Frame for Anchors in which the pages open.<br />",
            "Save File writes the world as a VRML file. Preview writes a copy named tester.wrl in your own data "
            "folder and opens it with the VRML viewer your desktop knows, if one is installed.<br />",
        }},
    };
    return sections;
}

const std::vector<Section> &features()
{
    static const std::vector<Section> sections = {
        {"O1", "Importation Features", nullptr, {
            "File, Import brings outside text into your page. A plain text file or an RTF document from a word "
            "processor becomes XHTML: either a new page of its own or markup inserted at the caret, with "
            "paragraphs, line breaks, fonts, colours, bold, italic and bullets carried over.<br />",
            "Import Table Into Current Document... reads a text file whose fields are separated by a delimiter, "
            "such as commas or tabs, into the Table Builder's grid, where you finish the table and insert it.<br />",
        }},
        {"O2", "Customizable Tag Buttons and List", nullptr, {
            "The custom bar holds six buttons of your own. In Settings, on the Customizations page, give each "
            "button a Caption and the Text Inserted; a click on the button then inserts that text at the caret. "
            "Customize, the first button of the bar, opens the same page.<br />",
            "The Custom List on the same page keeps snippets you use often; they appear under Custom List in the "
            "reference tree, where a double-click inserts them.<br />",
        }},
        {"O3", "Tessel PIM (Personal Information Manager)", nullptr, {
            "Tessel PIM, in the File menu and on the toolbar, is a small organiser. The Calender tab shows a month; "
            "click a day and write its appointments in the Agenda box, which keeps them. Print Agenda prints the "
            "day's appointments and Import into HTML inserts them into your page.<br />",
            "Phone (Contacts) keeps names and numbers and Internet Favorites keeps addresses you want at hand. "
            "Everything is stored with your settings, in your own configuration folder.<br />",
        }},
        {"O4", "FTP Capability", nullptr, {
            "FTP File Transfer, on the site pane and in the File menu, publishes your site. Select the files to "
            "upload from the site folder, check the Upload Server, User Name, Password and Upload Directory, and "
            "press Upload Selected Files; the files are sent one after the other and the window closes with "
            "&quot;Upload Completed&quot;.<br />",
            "The server and user name are remembered in your settings. The password is kept in your desktop's "
            "secret store, such as GNOME Keyring or KWallet, never in the settings file; without a secret store it "
            "is not saved and you type it each time.<br />",
        }},
    };
    return sections;
}

const std::vector<ScriptList> &premadeScripts()
{
    static const std::vector<ScriptList> lists = {
        {"<b><i>Javascripts</i></b><br />", {
            {"Autoscroll", "Scrolls the page down slowly and steadily while it is open."},
            {"Back to Previous Page Link", "A link that takes the reader back to the page before."},
            {"Back to Top of Page Link", "A link that scrolls back to the top of the page."},
            {"Current Platform Script", "Writes the name of the reader's operating system platform."},
            {"Current Resolution Script", "Writes the width and height of the reader's screen."},
            {"Current Color-Depth Script", "Writes how many bits of colour the reader's screen shows."},
            {"Current Date Script", "Writes today's date as month/day/year."},
            {"Current Time Script", "Writes the time the page was opened, with AM or PM."},
            {"Current Weekday Script", "Writes the name of the day of the week."},
            {"CPU Type Script", "Writes the processor type, in browsers that report one."},
            {"Frame Buster", "Makes the page fill the whole window when another site shows it inside a frame."},
            {"Browser Name Script", "Writes the name of the reader's browser."},
            {"Last Modified Script", "Writes the date the page was last changed."},
            {"View Source Code Script", "A link that shows the page's own source code."},
        }},
        {"<b><i>VB Scripts</i></b><br />", {
            {"Current Date Script", "Writes today's date."},
            {"Current Weekday Script", "Writes the name of the day of the week."},
            {"Current Time Script", "Writes the current time."},
            {"Good Morning, Afternoon, and Evening Script", "Greets the reader according to the time of day."},
            {"Browser Name Script", "Writes the name of the reader's browser."},
            {"Last Modified Script", "Writes the date the page was last changed."},
        }},
    };
    return lists;
}

const ScriptList &scriptGenerators()
{
    static const ScriptList list = {nullptr, {
        {"Changing Background", "Fades the background from one colour to another in the number of steps you choose."},
        {"Image rollover", "Swaps a link's picture for another while the pointer is over it."},
        {"Linkbox Script", "A drop-down list of addresses with a button that goes to the chosen one."},
        {"Popup Image", "A link that opens a picture in a small window of its own."},
        {"Random Background Color Script", "Gives the page a background colour picked at random at each visit."},
        {"Random Text Script", "Shows one of your texts, picked at random, at each visit."},
        {"Scrolling Status Bar Message", "Runs a message along the browser's status bar."},
    }};
    return list;
}

class PageWriter
{
public:
    void line(const QString &text = {})
    {
        m_text += text;
        m_text += QLatin1String("\r\n");
    }
    void line(const char *text) { line(QString::fromUtf8(text)); }
    QString text() const { return m_text; }

    void divider(const char *table, bool spacedAbove)
    {
        line("<!-- Begin Gradient Divider -->");
        if (spacedAbove) {
            line("<br />");
            line(R"(<font size="1"><br /></font>)");
        }
        line(table);
        line("<tr>");
        for (const char *cell : DividerCells)
            line(cell);
        line("</tr>");
        line("</table>");
        if (!spacedAbove)
            line(R"(<font size="1"><br /></font>)");
        line("<!-- End Gradient Divider-->");
    }

    void contents(const std::vector<Section> &sections)
    {
        line(R"(<div style="margin-left: 20px; margin-right: 0in;">)");
        line(R"(<font size="2">)");
        for (const Section &section : sections)
            line(QStringLiteral("<a href=\"#%1\">%2</a><br />").arg(QLatin1String(section.anchor),
                                                                     QLatin1String(section.caption)));
        line("</font>");
        line("</div>");
    }

    void chapterHeading(int number)
    {
        line(QStringLiteral("<font class=\"header\"><a name=\"%1\">%2</a></font><br />")
                 .arg(number)
                 .arg(QLatin1String(Chapters[number - 1])));
        line("<br />");
    }

    void paragraphs(const std::vector<const char *> &texts)
    {
        for (const char *text : texts) {
            line(text);
            line("<br />");
        }
    }

    void section(const Section &section, bool headingTakesTheBreak = false)
    {
        const QString heading = QStringLiteral("<b><a name=\"%1\">%2</a></b><br />")
                                    .arg(QLatin1String(section.anchor),
                                         QLatin1String(section.heading ? section.heading : section.caption));
        if (headingTakesTheBreak) {
            line(heading + QStringLiteral("<br />"));
        } else {
            line(heading);
            line("<br />");
        }
        paragraphs(section.paragraphs);
    }

    void scriptList(const ScriptList &list)
    {
        if (list.heading)
            line(list.heading);
        line("<!--Beginning of List-->");
        line("<dl>");
        for (const auto &[name, description] : list.scripts) {
            line(QStringLiteral("<dt><b>%1</b>").arg(QLatin1String(name)));
            line(QStringLiteral("<dd>%1").arg(QLatin1String(description)));
        }
        line("</dl>");
        line("<!--End Of List-->");
    }

private:
    QString m_text;
};

} // namespace

QString manualPage()
{
    PageWriter page;
    page.line("<html>");
    page.line("<head>");
    page.line("<title>Quorvane X Manual</title>");
    page.line(R"(<style type="text/css">)");
    page.line("<!--");
    page.line("A:hover {color: #F08C30}");
    page.line("body { font-family: Arial; font-size: 10pt; line-height: 14pt; text-align: justify; }");
    page.line("font.header { font-size: 16pt }");
    page.line("font.headerMain { font-size: 24pt; line-height: 28pt;}");
    page.line("td { line-height: 1pt; }");
    page.line("-->");
    page.line("</style>");
    page.line("</head>");
    page.line(R"(<body bgcolor="#FFFFFF" link="#0000B0" vlink="#0000B0" alink="#FF0000" text="#000000">)");
    page.line(R"(<div style="width: 400px">)");
    page.line("<center>");

    page.divider(R"(<table style="font-size: 1;" cellspacing="0" borderwidth="0" width="100%">)", false);
    page.line(R"(<font class="headerMain" color="#FF0000">Quorvane X</font>)");
    page.divider(R"(<table style="font-size: 1; font-size: 5" cellspacing="0" borderwidth="0" width="100%">)", true);
    page.line();
    page.line();
    page.line();
    page.line(R"(<font size="4">XHTML Authoring System (R2)</font></center><br />)");
    page.line("<br />");

    page.line(R"(<a href="#1" >1. Letter From the Author and Programmer</a><br />)");
    page.line(R"(<a href="#2" >2. Who Needs It?</a><br />)");
    page.line(R"(<a href="#3" >3. The Interface</a><br />)");
    page.line(R"(<a href="#4" >4. The Tools</a><br />)");
    page.contents(tools());
    page.line(R"(<a href="#5" >5. Other Useful Features</a><br />)");
    page.contents(features());
    page.line("<br />");

    page.chapterHeading(1);
    page.paragraphs({
        "Dear reader,<br />",
        "Thank you for choosing Quorvane X. This release brings the editor to Linux. Your markup is coloured by "
        "kind as you type, tags and attributes are completed from the DTD files in the program's Dtd folder, and "
        "some fifty dialogs, builders and wizards write tables, forms, frames, lists, style sheets and scripts for "
        "you. Whatever they write goes in at the caret as one step that Undo takes back, and the preview pane shows "
        "your page in a modern browser engine while you work on it. Your settings stay in your own configuration "
        "folder, and your FTP password in your desktop's secret store.<br />",
        "I hope it helps you build the pages you have in mind, quickly and with clean code.<br />",
    });
    page.line("With best regards,<br />");
    page.line("The author of Quorvane X<br />");
    page.line("<br />");

    page.chapterHeading(2);
    page.paragraphs({
        "Quorvane X is for people who write their pages as code and want to stay in charge of every tag, yet "
        "would rather not type each table, form or script from memory. You edit the markup directly, with colours "
        "and completion to guide you, and call a visual tool whenever it saves time: the tool writes clean XHTML "
        "into your text, where you can read it, change it and learn from it. Beginners see exactly what each "
        "dialog produces; experienced authors keep full control over the result and a page that stays small and "
        "readable.<br />",
    });

    page.chapterHeading(3);
    page.paragraphs({
        "Across the top of the main window runs the toolbar. Its tabs, Non-Coding Tools, Fonts, Forms, Frames, "
        "Graphics and Sound, Lists, Tables, Scripts and Style Sheets, each open a menu of the authoring tools of that "
        "kind; the same tools are in the Tools menu, split into A - J and L - Z. Below it are the colour bar, which "
        "inserts the colour you click, and the custom bar with your own buttons. The View menu shows or hides each "
        "bar.<br />",
        "The bar at the bottom of the window can be made taller or shorter by dragging its top edge. On the left it "
        "shows the drive, folder and file lists of your site folder, the folder in which every file dialog starts, "
        "with buttons for the file retriever, the thumbnail browser, the FTP transfer and the font browser; "
        "double-click a file to open it, a picture to place it in your page, or right-click for the file commands. "
        "On the right is the reference tree: the elements and attributes of every DTD in the Dtd folder, the "
        "character entities, the JScript and VBScript references, date and time formats, emoticons and your own "
        "custom text, each inserted at the caret with a double-click.<br />",
        "Each document opens in a window of its own, with the editing pane on the left and the preview pane on the "
        "right. In the narrow strip between them, the &quot;&gt;&quot; button transfers your code to the preview, "
        "&quot;M&quot; opens the multi-resolution preview, &quot;!&quot; opens the page in Visual QV and &quot;T"
        "&quot; toggles the division of the panes between side by side and one above the other; the slider along "
        "the edge moves the division. Tick the small box above the buttons (AutoPreview) and the preview refreshes "
        "by itself once you have stopped typing for the refresh rate set in Settings, returning to the place you "
        "were reading. If you chose at the first start to work without the built-in preview, documents have the "
        "editing pane alone, these buttons are absent and previews open in your web browser.<br />",
    });

    page.chapterHeading(4);
    page.paragraphs({
        "The tools are listed below in alphabetical order. Each opens as a dialog over the main window, from the "
        "Tools menu or from the toolbar's tabs. What you enter is turned into markup and inserted at the caret of "
        "the active document, replacing any selection, as one step that Undo takes back; fields you leave empty "
        "are left out of the tag. Find buttons start in your site folder and write file names relative to "
        "it.<br />",
    });
    for (const Section &section : tools()) {
        page.section(section);
        if (QLatin1String(section.anchor) == QLatin1String("T25")) {
            page.line(R"(<font size="4"><i>Premade Scripts</i></font>)");
            for (const ScriptList &list : premadeScripts())
                page.scriptList(list);
            page.line(R"(<font size="4"><i>Scripting Tools</i></font>)");
            page.scriptList(scriptGenerators());
            page.line("<br />");
        }
    }

    page.chapterHeading(5);
    page.paragraphs({
        "Besides its tools, Quorvane X helps with the work around your pages: bringing in text from elsewhere, "
        "keeping the snippets you use every day at hand, organising your time and publishing the finished "
        "site.<br />",
    });
    bool first = true;
    for (const Section &section : features()) {
        page.section(section, !first);
        first = false;
    }

    page.line("<br /><br /><br />");
    page.line();
    page.line("</div>");
    page.line("</body></html>");
    return page.text();
}
