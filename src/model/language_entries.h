#pragma once

#include <cstddef>

namespace ostrel {

// Every entry of the language files that the program names, by number; each number has one name
// here, saying what its text is. A run of entries (the section tabs, the battery marks) is named
// by its first. The tables of rows (the button functions, the key names, the lighting effects'
// menu) carry their entries beside their rows.
//
// Entries that other modules still name themselves: 146 (device/sync_engine.h kTextProgress,
// app/main_window_commands.h kTextResetProgress), 155 and 156 (device/device_discovery.h), 1 and
// 2 (app/ostrel_dlg.h), 140 (app/firmware_reset_dlg.h), 424 and 429
// (app/main_window_commands.h).

// Entry 0 is the language's own name and never a message: it stands for "no text".
inline constexpr size_t kTextNone = 0;

inline constexpr size_t kTextOk = 4;
inline constexpr size_t kTextCancel = 5;
inline constexpr size_t kTextProfilesHeader = 10;
inline constexpr size_t kTextLeftClick = 20;
inline constexpr size_t kTextRightClick = 21;
inline constexpr size_t kTextMiddleClick = 22;
inline constexpr size_t kTextFireKey = 26;
// "Disable": an unassigned button, and what a drop-down shows until the view gives its value.
inline constexpr size_t kTextDisable = 34;
inline constexpr size_t kTextDpiLock = 36;
inline constexpr size_t kTextCloseWindow = 76;
// Import, export and rename follow in this order: the profile menu's rows.
inline constexpr size_t kTextImport = 90;
inline constexpr size_t kTextExport = 91;
inline constexpr size_t kTextRename = 92;
// The lighting effects' names.
inline constexpr size_t kTextEffectWave = 100;
inline constexpr size_t kTextEffectBreathing = 101;
inline constexpr size_t kTextEffectStatic = 102;
inline constexpr size_t kTextEffectNeon = 103;
inline constexpr size_t kTextEffectCustom = 105;
inline constexpr size_t kTextEffectMarquee = 108;
inline constexpr size_t kTextEffectOff = 109;
inline constexpr size_t kTextEffectFlash = 110;

inline constexpr size_t kTextAddLabel = 141;
inline constexpr size_t kTextImportTitle = 142;
inline constexpr size_t kTextExportTitle = 143;
inline constexpr size_t kTextRenameLabel = 144;
inline constexpr size_t kTextNoFreeSlot = 145;
inline constexpr size_t kTextEmptyProfileName = 147;
// The title of every notice and message box.
inline constexpr size_t kTextNotice = 150;
inline constexpr size_t kTextLeftButtonRestored = 151;
inline constexpr size_t kTextCannotRemoveCurrent = 152;
inline constexpr size_t kTextNeedsOneColor = 153;
inline constexpr size_t kTextNeedsTwoColors = 154;

inline constexpr size_t kTextFireKeyHeading = 170;
inline constexpr size_t kTextFireFirstLabel = 171;
inline constexpr size_t kTextFireSecondLabel = 172;
inline constexpr size_t kTextFireRanges = 173;
inline constexpr size_t kTextFirstFireValueRange = 174;
inline constexpr size_t kTextDigitsOnly = 175;
inline constexpr size_t kTextSecondFireValueRange = 176;
inline constexpr size_t kTextShortcutHeading = 180;
inline constexpr size_t kTextMacroPrefix = 190;
inline constexpr size_t kTextMacroSelectCaption = 191;
inline constexpr size_t kTextAddProfile = 200;
inline constexpr size_t kTextDelayHeading = 220;
inline constexpr size_t kTextKeyHeading = 221;

// The macro manager's questions and titles.
inline constexpr size_t kTextConfirmDelete = 232;
inline constexpr size_t kTextSelectItemFirst = 233;
inline constexpr size_t kTextSelectMacroFirst = 234;
inline constexpr size_t kTextRecordingFull = 235;
inline constexpr size_t kTextSelectMacroBeforeInsert = 236;
inline constexpr size_t kTextInsertFull = 237;
inline constexpr size_t kTextRenameHeading = 238;
inline constexpr size_t kTextMacroNamePrompt = 239;
inline constexpr size_t kTextDuplicateName = 241;
inline constexpr size_t kTextEmptyName = 242;
inline constexpr size_t kTextFolderNamePrompt = 243;
inline constexpr size_t kTextExportMacroTitle = 253;
inline constexpr size_t kTextImportMacroTitle = 254;
inline constexpr size_t kTextExportMacrosTitle = 255;
inline constexpr size_t kTextImportMacrosTitle = 256;
inline constexpr size_t kTextMacroBoundToButton = 257;

// "Auto sleep (" and " min)" around the power-down minutes.
inline constexpr size_t kTextBeforeMinutes = 266;
inline constexpr size_t kTextAfterMinutes = 267;
inline constexpr size_t kTextDpiValueLabel = 273;

// Captions and labels of the main window.
inline constexpr size_t kTextLightingSlots = 370;
inline constexpr size_t kTextLightingBrightness = 371;
inline constexpr size_t kTextLightingSpeed = 372;
inline constexpr size_t kTextLightingDirection = 373;
inline constexpr size_t kTextWheelMode = 374;
inline constexpr size_t kTextWheelLines = 375;
inline constexpr size_t kTextWheelPages = 376;
inline constexpr size_t kTextLiftOffLow = 377;
inline constexpr size_t kTextLiftOffHigh = 378;
// High, medium, low: the battery's marks from green to red.
inline constexpr size_t kTextBatteryMarkFirst = 379;
inline constexpr size_t kTextDirectionUp = 382;
inline constexpr size_t kTextDirectionDown = 383;
inline constexpr size_t kTextActionList = 384;
inline constexpr size_t kTextActionScrollBar = 385;
inline constexpr size_t kTextNotSaved = 400;
// The six section tabs in the order of pages::Section.
inline constexpr size_t kTextSectionTabFirst = 410;
inline constexpr size_t kTextHeadingMouse = 416;
inline constexpr size_t kTextHeadingFunctions = 417;
inline constexpr size_t kTextHeadingProfiles = 418;
inline constexpr size_t kTextHeadingBattery = 419;
inline constexpr size_t kTextMacroManager = 420;
inline constexpr size_t kTextApply = 421;
inline constexpr size_t kTextFactoryReset = 422;
inline constexpr size_t kTextProfileList = 423;
inline constexpr size_t kTextMouseSettings = 425;
inline constexpr size_t kTextClose = 426;
inline constexpr size_t kTextMinimise = 427;
inline constexpr size_t kTextMousePicture = 428;

// Names that assistive technology reads for controls without a caption of their own.
inline constexpr size_t kTextLevelOn = 430;
inline constexpr size_t kTextLevelColor = 431;
inline constexpr size_t kTextLevelSlider = 432;
inline constexpr size_t kTextLevelValue = 433;
inline constexpr size_t kTextSlotName = 434;
inline constexpr size_t kTextImportFailed = 445;
inline constexpr size_t kTextExportFailed = 446;
inline constexpr size_t kTextMovingLight = 447;
inline constexpr size_t kTextMotionWakeup = 448;
inline constexpr size_t kTextLiftLow = 449;
inline constexpr size_t kTextLiftHigh = 450;
inline constexpr size_t kTextDebounce = 451;
inline constexpr size_t kTextWheelSpeed = 452;
inline constexpr size_t kTextPointerSpeed = 453;
inline constexpr size_t kTextDoubleClickSpeed = 454;
inline constexpr size_t kTextAcceleration = 455;
inline constexpr size_t kTextScrollByLines = 456;
inline constexpr size_t kTextScrollByPages = 457;
inline constexpr size_t kTextPowerDown = 458;
inline constexpr size_t kTextButtonFunctionName = 466;
inline constexpr size_t kTextPlainKeyName = 467;
inline constexpr size_t kTextLibraryScrollBar = 468;

// The macro manager's captions.
inline constexpr size_t kTextManagerTitle = 475;
inline constexpr size_t kTextNewMacro = 476;
inline constexpr size_t kTextDeleteItem = 477;
inline constexpr size_t kTextRecord = 478;
inline constexpr size_t kTextRecording = 479;
inline constexpr size_t kTextRecordDelays = 480;
inline constexpr size_t kTextLoopOnce = 481;
inline constexpr size_t kTextLoopToggle = 482;
inline constexpr size_t kTextLoopCount = 483;
inline constexpr size_t kTextInsertAction = 484;
inline constexpr size_t kTextEditAction = 485;
inline constexpr size_t kTextDeleteAction = 486;
inline constexpr size_t kTextNewFolder = 487;
inline constexpr size_t kTextDelayEntry = 488;
inline constexpr size_t kTextKeyEntry = 489;

inline constexpr size_t kTextNotRead = 490;
inline constexpr size_t kTextMouseAccessOpening = 491;
inline constexpr size_t kTextMouseAccessFix = 492;

}  // namespace ostrel
