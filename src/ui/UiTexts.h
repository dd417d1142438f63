// The captions of the desktop program's shell windows and the messages they show themselves, kept together so
// that each can be checked in one place. They are Windows-1252 bytes, like every text of the core.
#pragma once

namespace pelkin {

inline constexpr char ApplicationTitle[] = "Pelkin";

// The main window.
inline constexpr char MainCaption[] = "Pelkin 0.7b";
inline constexpr char ShowSubtitlesCaption[] = "Show Subtitles &Text Windows";
inline constexpr char PosSizeCaption[] = "Pos/Size";
inline constexpr char TimeLabelCaption[] = "Time:";
inline constexpr char ZeroTimeText[] = "00:00:00,000";
inline constexpr char ModeLabelCaption[] = "Mode:";
inline constexpr char FpsCaption[] = "FPS";
inline constexpr char ChaptersLabelCaption[] = "Chapters:";
inline constexpr char StreamLabelCaption[] = "Stream:";
inline constexpr char NoStreamText[] = "None";
inline constexpr char VobOfCaption[] = "Vob    of    :";
inline constexpr char NoVobFileText[] = "None";
inline constexpr char SubPictVobCaption[] = "SubPict.: Vob";
inline constexpr char VobsCaption[] = "Vobs";
inline constexpr char ShowSubPictCaption[] = "Show SubPict.";
inline constexpr char FileMenuCaption[] = "&File";
inline constexpr char OpenVobsCaption[] = "&Open Vob(s)";
inline constexpr char ReviewPageCaption[] = "&Review Page";
inline constexpr char QuitCaption[] = "&Quit";
inline constexpr char MatrixMenuCaption[] = "&Characters Matrix";
inline constexpr char EditMatrixCaption[] = "&Edit/View Characters Matrix";
inline constexpr char OpenMatrixCaption[] = "&Open Characters Matrix File";
inline constexpr char SaveMatrixCaption[] = "&Save Characters Matrix File";
inline constexpr char SaveMatrixAsCaption[] = "Save Characters Matrix File &As";
inline constexpr char NewMatrixCaption[] = "&New Charaters Matrix";
inline constexpr char OutputMenuCaption[] = "&Output";
inline constexpr char SaveOutputTextCaption[] = "&Save Output Text As";
inline constexpr char OutputOptionsCaption[] = "Output Text File &Options";
inline constexpr char OptionsMenuCaption[] = "&Options";
inline constexpr char OcrSetupMenuCaption[] = "&OCR Advanced Setup";
inline constexpr char AboutMenuCaption[] = "&About";

// The captions of the windows, in the order in which they are created, where their own areas do not give them.
inline constexpr char NewCharCaption[] = "New Character(s)";
inline constexpr char SubtitlesWindowCaption[] = "Subtitles";
inline constexpr char StartDialogCaption[] = "What To Do ?";
inline constexpr char AboutCaption[] = "About Pelkin";

// The Subtitles window.
inline constexpr char SubtitlesFileMenuCaption[] = "&File";
inline constexpr char SaveAsCaption[] = "&Save as";
inline constexpr char OpenPelkinFormatCaption[] = "&Open (Pelkin Format)";
inline constexpr char ClearMenuCaption[] = "&Clear";
inline constexpr char OutputFormatMenuCaption[] = "&Output Format";
inline constexpr char SetOutputFormatCaption[] = "Set &Output Format";
inline constexpr char CorrectionsMenuCaption[] = " &Corrections";
inline constexpr char PostOcrMenuCaption[] = "&Post OCR Spelling Correction";
inline constexpr char TimeCorrectionMenuCaption[] = "&Time Correction";
inline constexpr char SubtitleIndexCaption[] = "SubTitle Index:";
inline constexpr char ClearButtonCaption[] = "Clear";
inline constexpr char SpellingButtonCaption[] = "Speeling Correction";
inline constexpr char TimeCorrectionButtonCaption[] = "Time Correction";

// The start dialog.
inline constexpr char LanguageStreamCaption[] = "Language stream (If available) :";
inline constexpr char VobFilesCaption[] = "Vob Files :";
inline constexpr char OpenDirCaption[] = "Open &Dir";
inline constexpr char MatrixFileCaption[] = "Character Matrix File         (Different for each DVD) :";
inline constexpr char OpenMatrixButtonCaption[] = "- - -";
inline constexpr char NewMatrixButtonCaption[] = "X";
inline constexpr char ActionCaption[] = "Action :";
inline constexpr char ActionOcrCaption[] = "SubPictures to text via OCR";
inline constexpr char ActionBmpCaption[] = "Save All SubPictures As BMP Files";
inline constexpr char ActionSupCaption[] = "Save All SubPictures As SUP Files";
inline constexpr char ActionShowCaption[] = "Only Show SubPictures";
inline constexpr char ClearTextFileCaption[] = "&Clear Text File";
inline constexpr char ForcedOnlyCaption[] = "&Forced subtitles only";
inline constexpr char DiscColoursCaption[] = "&Pictures in the disc's colours";
// Why the choice of the disc's colours is disabled, or what it changes.
inline constexpr char NoDiscPaletteText[] = "The title's IFO file or VobSub index gives no palette.";
inline constexpr char DiscColoursText[]
    = "The pictures shown, saved as BMP and on the review page take the colours of the title's palette; the "
      "recognition reads the greys.";
inline constexpr char UnattendedCaption[] = "&Unattended: name unknown characters at the end";
inline constexpr char FirstVobCaption[] = "!! Begin with the first 1Gb VOB and keep the last Time Code !!";
inline constexpr char LastTimeCodeCaption[] = "Last TimeCode:";
inline constexpr char ResetCaption[] = "&Reset";
// The time line of the run's times: the film's, as a player counts it, or the stream clock's.
inline constexpr char FilmTimeCaption[] = "Film time";
inline constexpr char StreamTimeCaption[] = "Stream time";
inline constexpr char StartCaption[] = "&Start";
inline constexpr char CancelCaption[] = "&Cancel";
// VobSub indexes too: a folder of a VobSub pair is opened by choosing its .idx.
inline constexpr char VobFilter[] = "VOB (*.vob)|*.vob|VobSub (*.idx)|*.idx|All (*.*)|*.*";

// The "Unknown characters" window, after an unattended run.
inline constexpr char UnknownsHintText[]
    = "Type the text of each character and Apply: the subtitles are recognised again. An empty field leaves the "
      "character unknown, :none gives it no text.";
inline constexpr char PictureColumnCaption[] = "Picture";
inline constexpr char OccurrencesColumnCaption[] = "Occurrences";
inline constexpr char TextColumnCaption[] = "Text";
inline constexpr char ApplyCaption[] = "&Apply";
inline constexpr char CloseCaption[] = "C&lose";
inline constexpr char ListReplacedQuestionText[]
    = "The subtitle list has been replaced since the run. Add the run's subtitles, recognised again, after those "
      "of the list?";

// The review page of the last recognising run.
inline constexpr char ReviewPageTitle[] = "Save Review Page";
inline constexpr char ReviewPageFilter[] = "Web page (*.html)|*.html|All (*.*)|*.*";
inline constexpr char NothingToReviewText[] = "No subpicture to review: recognise some first.";

// The About box.
inline constexpr char AboutLine1[] = "Pelkin 0.7b - DVD subtitles to text";
inline constexpr char AboutLine2[] = "Free software built with Qt 6";

} // namespace pelkin
