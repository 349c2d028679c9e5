<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>admin</name>
    <message>
        <source>prompt</source>
        <translation>prompt</translation>
    </message>
    <message>
        <source>Password error</source>
        <translation>Password error</translation>
    </message>
    <message>
        <source>Password different!</source>
        <translation>Password different!</translation>
    </message>
    <message>
        <source>Unlock Success</source>
        <translation>Unlock Success</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>System Password</source>
        <translation>System Password</translation>
    </message>
    <message>
        <source>System Password：</source>
        <translation>System Password:</translation>
    </message>
    <message>
        <source>Modify System Password</source>
        <translation>Modify System Password</translation>
    </message>
    <message>
        <source>Modify Auto Key Lock Passowrd</source>
        <translation>Modify Auto Key Lock Passowrd</translation>
    </message>
    <message>
        <source>Old Password：</source>
        <translation>Old Password:</translation>
    </message>
    <message>
        <source>New Password：</source>
        <translation>New Password:</translation>
    </message>
    <message>
        <source>New Password Again：</source>
        <translation>New Password Again:</translation>
    </message>
    <message>
        <source>Key Lock</source>
        <translation>Key Lock</translation>
    </message>
    <message>
        <source>Input UnLock Password：</source>
        <translation>Input UnLock Password:</translation>
    </message>
    <message>
        <source>Equipment</source>
        <translation>Equipment</translation>
    </message>
    <message>
        <source>Equipment  Management Code：</source>
        <translation>Equipment  Management Code:</translation>
    </message>
</context>
<context>
    <name>controls</name>
    <message>
        <source>Filter Slope：</source>
        <translation>Filter Slope:</translation>
    </message>
    <message>
        <source>Music Gain：</source>
        <translation>Music Gain:</translation>
    </message>
    <message>
        <source>Music Port：</source>
        <translation>Music Port:</translation>
    </message>
    <message>
        <source>MIC FBE：</source>
        <translation>MIC FBE:</translation>
    </message>
    <message>
        <source>MIC(Group choose)：</source>
        <translation>MIC(Group choose):</translation>
    </message>
    <message>
        <source>HPF Mode：</source>
        <translation>HPF Mode:</translation>
    </message>
    <message>
        <source>LPF Mode：</source>
        <translation>LPF Mode:</translation>
    </message>
    <message>
        <source>Music Start：</source>
        <translation>Music Start:</translation>
    </message>
    <message>
        <source>Music Limit：</source>
        <translation>Music Limit:</translation>
    </message>
    <message>
        <source>MIC Start：</source>
        <translation>MIC Start:</translation>
    </message>
    <message>
        <source>MIC Limit：</source>
        <translation>MIC Limit:</translation>
    </message>
    <message>
        <source>Effect Start：</source>
        <translation>Effect Start:</translation>
    </message>
    <message>
        <source>Effect Limit：</source>
        <translation>Effect Limit:</translation>
    </message>
    <message>
        <source>Choose：User/Administrators Mode</source>
        <translation>Choose: User/Administrators Mode</translation>
    </message>
</context>
<context>
    <name>eq</name>
    <message>
        <source>调节当前EQ段：%1</source>
        <translation>Adjusting EQ band: %1</translation>
    </message>
    <message>
        <source>error</source>
        <translation>error</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Band</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Fre(Hz)</source>
        <translation>Fre(Hz)</translation>
    </message>
    <message>
        <source>Gain(dB)</source>
        <translation>Gain(dB)</translation>
    </message>
    <message>
        <source>Q</source>
        <translation>Q</translation>
    </message>
    <message>
        <source>Gain</source>
        <translation>Gain</translation>
    </message>
    <message>
        <source>%1 EQ</source>
        <translation>%1 EQ</translation>
    </message>
</context>
<context>
    <name>link</name>
    <message>
        <source>Equipment search...</source>
        <translation>Equipment search...</translation>
    </message>
    <message>
        <source>Linking...</source>
        <translation>Linking...</translation>
    </message>
    <message>
        <source>Loading...</source>
        <translation>Loading...</translation>
    </message>
    <message>
        <source>Download...</source>
        <translation>Download...</translation>
    </message>
    <message>
        <source>Device is Connected</source>
        <translation>Device is Connected</translation>
    </message>
    <message>
        <source>Saving...</source>
        <translation>Saving...</translation>
    </message>
    <message>
        <source>Unlink</source>
        <translation>Unlink</translation>
    </message>
    <message>
        <source>Device Disconnect</source>
        <translation>Device Disconnect</translation>
    </message>
    <message>
        <source>设备未连接</source>
        <translation>Device not connected</translation>
    </message>
    <message>
        <source>Prompt</source>
        <translation>Prompt</translation>
    </message>
    <message>
        <source>Device Disconnect!</source>
        <translation>Device Disconnect!</translation>
    </message>
    <message>
        <source>Connect Failure!</source>
        <translation>Connect Failure!</translation>
    </message>
    <message>
        <source>Save OK!</source>
        <translation>Save OK!</translation>
    </message>
    <message>
        <source>The upload was cut off.</source>
        <translation>The upload was cut off.</translation>
    </message>
    <message>
        <source>The upload was stopped.</source>
        <translation>The upload was stopped.</translation>
    </message>
    <message>
        <source>These blocks of the file reached the unit: %1.</source>
        <translation>These blocks of the file reached the unit: %1.</translation>
    </message>
    <message>
        <source>The unit confirmed no block of the file.</source>
        <translation>The unit confirmed no block of the file.</translation>
    </message>
    <message>
        <source>Block %1 was sent, but the unit did not confirm it.</source>
        <translation>Block %1 was sent, but the unit did not confirm it.</translation>
    </message>
    <message>
        <source>The unit may hold part of the file and part of its former setting: upload the file again.</source>
        <translation>The unit may hold part of the file and part of its former setting: upload the file again.</translation>
    </message>
    <message>
        <source>The unit did not confirm the save of mode %1 (&quot;%2&quot;): whether it stored it is not known.</source>
        <translation>The unit did not confirm the save of mode %1 (&quot;%2&quot;): whether it stored it is not known.</translation>
    </message>
    <message>
        <source>Connect again: the editor then compares the mode&apos;s name with the name sent.</source>
        <translation>Connect again: the editor then compares the mode&apos;s name with the name sent.</translation>
    </message>
    <message>
        <source>The unit did not confirm the call of mode %1 (&quot;%2&quot;): whether it switched to it is not known.</source>
        <translation>The unit did not confirm the call of mode %1 (&quot;%2&quot;): whether it switched to it is not known.</translation>
    </message>
    <message>
        <source>Connect again: the download then shows the setting the unit holds.</source>
        <translation>Connect again: the download then shows the setting the unit holds.</translation>
    </message>
    <message>
        <source>The unit switched to mode %1, but the download of its setting was cut off: the window may show part of the former setting. Connect again.</source>
        <translation>The unit switched to mode %1, but the download of its setting was cut off: the window may show part of the former setting. Connect again.</translation>
    </message>
    <message>
        <source>Mode %1 now holds the name &quot;%2&quot;, as sent: the unit stored the save it did not confirm.</source>
        <translation>Mode %1 now holds the name &quot;%2&quot;, as sent: the unit stored the save it did not confirm.</translation>
    </message>
    <message>
        <source>Mode %1 holds the name &quot;%2&quot;, not &quot;%3&quot; as sent: the unit did not store the save. Save it again.</source>
        <translation>Mode %1 holds the name &quot;%2&quot;, not &quot;%3&quot; as sent: the unit did not store the save. Save it again.</translation>
    </message>
    <message>
        <source>Mode %1 held the name &quot;%2&quot; before the save too, so its name cannot tell whether the unit stored the save. Save it again to be sure.</source>
        <translation>Mode %1 held the name &quot;%2&quot; before the save too, so its name cannot tell whether the unit stored the save. Save it again to be sure.</translation>
    </message>
    <message>
        <source>The save of mode %1 (&quot;%2&quot;) was still waiting for the edits before it: it was not sent, and the unit keeps the mode as it was. Save it again.</source>
        <translation>The save of mode %1 (&quot;%2&quot;) was still waiting for the edits before it: it was not sent, and the unit keeps the mode as it was. Save it again.</translation>
    </message>
</context>
<context>
    <name>presets</name>
    <message>
        <source>文件不存在</source>
        <translation>File not find!</translation>
    </message>
    <message>
        <source>文件格式错误!</source>
        <translation>File format error!</translation>
    </message>
    <message>
        <source>数据文件损坏!</source>
        <translation>Data file is corrupted!</translation>
    </message>
    <message>
        <source>文件名无效!</source>
        <translation>Invalid file name!</translation>
    </message>
    <message>
        <source>文件保存失败!</source>
        <translation>File could not be saved!</translation>
    </message>
    <message>
        <source>*Prompt*</source>
        <translation>*Prompt*</translation>
    </message>
    <message>
        <source>*prompt*</source>
        <translation>*prompt*</translation>
    </message>
    <message>
        <source>Confirm</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>prompt</source>
        <translation>prompt</translation>
    </message>
    <message>
        <source>File already exists, overwrite it?</source>
        <translation>File already exists, overwrite it?</translation>
    </message>
    <message>
        <source>Load Mode：%1 ?</source>
        <translation>Load Mode: %1 ?</translation>
    </message>
    <message>
        <source>Load to %1?</source>
        <translation>Load to %1?</translation>
    </message>
    <message>
        <source>Save Mode to  %1-%2?</source>
        <translation>Save Mode to  %1-%2?</translation>
    </message>
    <message>
        <source>User mode can not save operation!</source>
        <translation>User mode can not save operation!</translation>
    </message>
    <message>
        <source>（Current Mode：%1 ）</source>
        <translation>(Current Mode: %1)</translation>
    </message>
    <message>
        <source>Equipment Mode Management</source>
        <translation>Equipment Mode Management</translation>
    </message>
    <message>
        <source>Mode：</source>
        <translation>Mode:</translation>
    </message>
    <message>
        <source>Mode Name：</source>
        <translation>Mode Name:</translation>
    </message>
    <message>
        <source>Call Equipment Mode</source>
        <translation>Call Equipment Mode</translation>
    </message>
    <message>
        <source>Save Equipment Mode</source>
        <translation>Save Equipment Mode</translation>
    </message>
    <message>
        <source>Computer Data Backup Mnagement</source>
        <translation>Computer Data Backup Mnagement</translation>
    </message>
    <message>
        <source>      Number</source>
        <translation>      Number</translation>
    </message>
    <message>
        <source>                   （Computer）Date Name</source>
        <translation>                   (Computer) Date Name</translation>
    </message>
    <message>
        <source>Backup File Name：</source>
        <translation>Backup File Name:</translation>
    </message>
    <message>
        <source>Save date in PC</source>
        <translation>Save date in PC</translation>
    </message>
    <message>
        <source>Upload date to Equipment</source>
        <translation>Upload date to Equipment</translation>
    </message>
    <message>
        <source>The unit&apos;s stored mode %1 is replaced by the present settings.</source>
        <translation>The unit&apos;s stored mode %1 is replaced by the present settings.</translation>
    </message>
    <message>
        <source>Choose a backup in the list first.</source>
        <translation>Choose a backup in the list first.</translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <source>Music</source>
        <translation>Music</translation>
    </message>
    <message>
        <source>MIC</source>
        <translation>MIC</translation>
    </message>
    <message>
        <source>Effect</source>
        <translation>Effect</translation>
    </message>
    <message>
        <source>Main output</source>
        <translation>Main output</translation>
    </message>
    <message>
        <source>Center output</source>
        <translation>Center output</translation>
    </message>
    <message>
        <source>SUB output</source>
        <translation>SUB output</translation>
    </message>
    <message>
        <source>SUR  output</source>
        <translation>SUR  output</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>EQ reset</source>
        <translation>EQ reset</translation>
    </message>
    <message>
        <source>EQ pass</source>
        <translation>EQ pass</translation>
    </message>
    <message>
        <source>EQ PASS</source>
        <translation>EQ PASS</translation>
    </message>
    <message>
        <source>Current EQ band</source>
        <translation>Current EQ band</translation>
    </message>
    <message>
        <source>Device Staus</source>
        <translation>Device Staus</translation>
    </message>
    <message>
        <source>Please wait a moment, may take a few seconds！</source>
        <translation>Please wait a moment, may take a few seconds!</translation>
    </message>
    <message>
        <source>Units that answered: choose one</source>
        <translation>Units that answered: choose one</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>(not in the site file)</source>
        <translation>(not in the site file)</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>a unit answered but gave no management code</source>
        <translation>a unit answered but gave no management code</translation>
    </message>
    <message>
        <source>no answer</source>
        <translation>no answer</translation>
    </message>
    <message>
        <source>The site file cannot be used: Connect takes the first unit it finds.</source>
        <translation>The site file cannot be used: Connect takes the first unit it finds.</translation>
    </message>
    <message>
        <source>The backup key settings cannot be read: backup files use the default key.</source>
        <translation>The backup key settings cannot be read: backup files use the default key.</translation>
    </message>
</context>
</TS>
